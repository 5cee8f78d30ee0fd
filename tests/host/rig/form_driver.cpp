#include "tests/host/rig/form_driver.h"

#include "engine/support/hii_strings.h"
#include "engine/support/languages.h"
#include "engine/support/strings.h"
#include "forms/tables/setup_data.h"
#include "forms/tables/tables.h"
#include "tests/host/rig/firmware.h"
#include "tests/host/rig/internal.h"
#include "tests/host/rig/setup_forms.h"

namespace rig {
namespace {

UINT32 gDriverCount = 0;

// What follows the routing header.
std::u16string_view BodyOf(std::u16string_view Config) {
  return Config.substr(Config.find(u'&', Config.find(u"PATH=")) + 1);
}

}  // namespace

void StartFormsBrowser() {
  AddSetupData();
  if (EFI_ERROR(LocateHiiProtocols()) || EFI_ERROR(LoadSetupData(gImageHandle)) || EFI_ERROR(DecodeSetupDataHeader()))
    Fatal("the setup data does not load");
  gHiiDatabase->NewPackageList(gHiiDatabase, HandleProtocol<EFI_HII_PACKAGE_LIST_PROTOCOL>(gImageHandle), nullptr,
                               &gHiiHandle);
  LoadLanguageTable();
}

FormDriver::FormDriver(std::vector<std::u16string> Texts, const DevicePath& Below, std::optional<EFI_GUID> FormSet)
    : Guid{FormSet.value_or(EFI_GUID{0xF0F00000 + ++gDriverCount})}, mTexts(std::move(Texts)) {
  mTexts.insert(mTexts.begin(), u"Text");
  ExtractConfig = [](Self* Access, const CHAR16* Request, const CHAR16** Progress, CHAR16** Results) {
    return Of(Access).Extract(Request, Progress, Results);
  };
  RouteConfig = [](Self* Access, const CHAR16* Configuration, const CHAR16** Progress) {
    return Of(Access).Route(Configuration, Progress);
  };
  Callback = [](Self* Access, EFI_BROWSER_ACTION Action, EFI_QUESTION_ID Id, UINT8 Type, EFI_IFR_TYPE_VALUE* Value,
                EFI_BROWSER_ACTION_REQUEST*) {
    FormDriver& Driver = Of(Access);
    const CALL Call = Driver.Calls.emplace_back(CALL{Action, Id, IfrType{Type}, Value->u64});
    return Driver.OnCallback ? Driver.OnCallback(Call, *Value) : EFI_SUCCESS;
  };
  mDevice = DevicePath().Pci(gDriverCount, 7).Then(Below).Install();
  Install<EFI_HII_CONFIG_ACCESS_PROTOCOL>(this, mDevice);
}

FormDriver::~FormDriver() {
  if (Handle)
    Withdraw();
  gBS->UninstallProtocolInterface(mDevice, &EFI_HII_CONFIG_ACCESS_PROTOCOL::kGuid,
                                  static_cast<EFI_HII_CONFIG_ACCESS_PROTOCOL*>(this));
}

ifr::Ifr FormDriver::Package(const ifr::Ifr& Forms) const {
  const ifr::Ifr NameValueStore = ifr::Op(IfrOp::VarStoreNameValue, ifr::Raw(ifr::kNameValueStore, Guid));
  return ifr::FormSet(Guid, ifr::VarStore(Guid, "Data", kStoreSize) + NameValueStore + Forms);
}

void FormDriver::PublishPackage(const ifr::Ifr& Opcodes) {
  std::vector<Bytes> Packages = {rig::Package(EFI_HII_PACKAGE_FORMS, Opcodes.Data)};
  if (Handle) {
    const Bytes List = PackageList(Guid, Packages);
    gHiiDatabase->UpdatePackageList(gHiiDatabase, Handle,
                                    reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(List.data()));
    return;
  }
  Packages.push_back(StringPackage("en-US", mTexts));
  Handle = AddPackageList(PackageList(Guid, Packages), mDevice);
}

void FormDriver::Withdraw() {
  gHiiDatabase->RemovePackageList(gHiiDatabase, std::exchange(Handle, nullptr));
}

SETUP_PAGE_RECORD& FormDriver::Page(UINT16 FormId) const {
  for (SETUP_PAGE_RECORD* Each : gPageTable) {
    if (Each->IsPresent() && Each->HiiHandle == Handle && Each->FormId == FormId)
      return *Each;
  }
  Fatal("the form is not loaded");
}

SETUP_CONTROL_RECORD& FormDriver::Question(UINT16 QuestionId) const {
  for (const SETUP_PAGE_RECORD* Each : gPageTable) {
    if (const auto Position = FindPageControlByQuestionId(Each->PageId, QuestionId);
        Position && Each->HiiHandle == Handle)
      return *Each->Controls[*Position];
  }
  Fatal("the question is not loaded");
}

FormDriver& FormDriver::Of(Self* Access) {
  return const_cast<FormDriver&>(static_cast<const FormDriver&>(*Access));
}

EFI_STATUS FormDriver::Extract(std::u16string_view Request, const CHAR16** Progress, CHAR16** Results) {
  ++Reads;
  if (WhileAnswering)
    WhileAnswering();
  if (EFI_ERROR(ExtractStatus))
    return ExtractStatus;
  if (BodyOf(Request).starts_with(u"OFFSET=") && !FixedAnswer.empty()) {
    *Progress = Request.data() + Request.size();
    *Results = DuplicateString(std::u16string(Request.substr(0, Request.find(u"&OFFSET="))) + FixedAnswer).release();
    return EFI_SUCCESS;
  }
  if (BodyOf(Request).starts_with(u"OFFSET="))
    return gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, Request.data(), Data.data(), Data.size(), Results,
                                            Progress);
  const auto Named = NamedValues.find(std::u16string(BodyOf(Request)));
  if (Named == NamedValues.end())
    return EFI_NOT_FOUND;
  *Results = DuplicateString(std::u16string(Request) + u"=" + Named->second).release();
  return EFI_SUCCESS;
}

EFI_STATUS FormDriver::Route(std::u16string_view Configuration, const CHAR16** Progress) {
  ++Writes;
  if (WhileAnswering)
    WhileAnswering();
  if (EFI_ERROR(RouteStatus))
    return RouteStatus;
  std::u16string_view Body = BodyOf(Configuration);
  if (UINTN Size = Data.size(); Body.starts_with(u"OFFSET="))
    return gHiiConfigRouting->ConfigToBlock(gHiiConfigRouting, Configuration.data(), Data.data(), &Size, Progress);
  Body = Body.substr(0, Body.find(u'&'));
  NamedValues[std::u16string(Body.substr(0, Body.find(u'=')))] = Body.substr(Body.find(u'=') + 1);
  return EFI_SUCCESS;
}

}  // namespace rig
