#include "engine/support/var_store_access.h"

#include "engine/support/config_strings.h"
#include "engine/support/hii_strings.h"
#include "engine/support/variables.h"

namespace {

constexpr UINTN kMaxStoreNameLength = 80;

struct STORE_ADDRESS {
  EFI_GUID Guid = {};
  std::u16string Name;
  std::u16string_view Elements;  // what follows the header, from its '&' on
};

bool TakePrefix(std::u16string_view& Text, std::u16string_view Prefix) {
  if (!Text.starts_with(Prefix))
    return false;
  Text.remove_prefix(Prefix.size());
  return true;
}

// On failure Progress points at the element that is wrong.
std::optional<STORE_ADDRESS> ParseHeader(std::u16string_view Text, const CHAR16** Progress) {
  *Progress = Text.data();
  if (!TakePrefix(Text, u"GUID=") || LeadingHexDigits(Text).size() != 2 * sizeof(EFI_GUID))
    return std::nullopt;
  STORE_ADDRESS Store;
  std::memcpy(&Store.Guid, HexTextToBytes(Text).data(), sizeof(EFI_GUID));
  Text.remove_prefix(2 * sizeof(EFI_GUID));
  if (!Text.starts_with(u'&'))
    return std::nullopt;

  *Progress = Text.data();
  if (!TakePrefix(Text, u"&NAME="))
    return std::nullopt;
  Store.Name = DecodeConfigName(Text, kMaxStoreNameLength);
  Text.remove_prefix(NameToConfigHex(Store.Name).size());
  if (!TakePrefix(Text, u"&"))
    return std::nullopt;

  const UINTN PathEnd = Text.find(u'&');
  Store.Elements = Text.substr(PathEnd == std::u16string_view::npos ? Text.size() : PathEnd);
  return Store;
}

EFI_STATUS VarStoreExtractConfig(const EFI_HII_CONFIG_ACCESS_PROTOCOL*, const CHAR16* Request, const CHAR16** Progress,
                                 CHAR16** Results) {
  if (Request == nullptr || Progress == nullptr || Results == nullptr)
    return EFI_INVALID_PARAMETER;
  const std::optional<STORE_ADDRESS> Store = ParseHeader(Request, Progress);
  if (!Store)
    return EFI_INVALID_PARAMETER;
  *Progress = Request;
  if (const EFI_STATUS Status = LocateHiiProtocols(); EFI_ERROR(Status))
    return Status;
  PoolBuffer Value;
  if (const EFI_STATUS Status = ReadVariableRealloc(Store->Name.c_str(), Store->Guid, nullptr, Value);
      EFI_ERROR(Status))
    return Status;

  if (Store->Elements.starts_with(u"&OFFSET="))
    return gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, Request, Value.data(), Value.size(), Results, Progress);
  *Progress = Store->Elements.data();
  if (!Store->Elements.empty())
    return EFI_INVALID_PARAMETER;
  std::u16string Whole = Request;
  AppendOffsetWidth(Whole, 0, Value.size());
  const CHAR16* WholeProgress = nullptr;
  return gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, Whole.c_str(), Value.data(), Value.size(), Results,
                                          &WholeProgress);
}

// Grows the block for as long as the routing protocol asks for more.
EFI_STATUS ApplyConfiguration(const CHAR16* Configuration, PoolBuffer& Block, const CHAR16** Progress) {
  for (;;) {
    UINTN Size = Block.size();
    const EFI_STATUS Status =
        gHiiConfigRouting->ConfigToBlock(gHiiConfigRouting, Configuration, Block.data(), &Size, Progress);
    const bool TooSmall =
        Status == EFI_BUFFER_TOO_SMALL || Status == EFI_DEVICE_ERROR || (Status == EFI_INVALID_PARAMETER && !Block);
    if (!TooSmall || Size <= Block.size())
      return Status;
    if (!Block.Resize(Size))
      return EFI_OUT_OF_RESOURCES;
  }
}

EFI_STATUS VarStoreRouteConfig(const EFI_HII_CONFIG_ACCESS_PROTOCOL*, const CHAR16* Configuration,
                               const CHAR16** Progress) {
  if (Configuration == nullptr || Progress == nullptr)
    return EFI_INVALID_PARAMETER;
  const std::optional<STORE_ADDRESS> Store = ParseHeader(Configuration, Progress);
  if (!Store)
    return EFI_INVALID_PARAMETER;
  *Progress = Configuration;
  if (EFI_HANDLE Driver; EFI_ERROR(LocateHiiProtocols()) || EFI_ERROR(ConfigPathToHandle(Configuration, &Driver)))
    return EFI_NOT_FOUND;

  UINT32 Attributes = kStoredBootVariable;
  PoolBuffer Value = ReadVariableAlloc(Store->Name.c_str(), Store->Guid, &Attributes);
  if (const EFI_STATUS Status = ApplyConfiguration(Configuration, Value, Progress); EFI_ERROR(Status))
    return Status;
  return gRT->SetVariable(Store->Name.c_str(), &Store->Guid, Attributes, Value.size(), Value.data());
}

EFI_STATUS VarStoreCallback(const EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION, EFI_QUESTION_ID, UINT8,
                            EFI_IFR_TYPE_VALUE*, EFI_BROWSER_ACTION_REQUEST*) {
  return EFI_UNSUPPORTED;
}

}  // namespace

EFI_HII_CONFIG_ACCESS_PROTOCOL gVarStoreConfigAccess = {VarStoreExtractConfig, VarStoreRouteConfig, VarStoreCallback};

EFI_STATUS SetBrowserVarStoreData(ByteSpan Data, const EFI_GUID& Guid, const CHAR16* Name) {
  // The browser answers without a header, and the routing protocol wants one, whatever it says.
  constexpr const CHAR16* kAnyHeader = u"GUID=00000000000000000000000000000000&NAME=0000&PATH=00&";

  const auto* Browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
  if (Browser == nullptr || EFI_ERROR(LocateHiiProtocols()))
    return EFI_NOT_FOUND;
  UINTN Size = 0;
  if (const EFI_STATUS Status = Browser->BrowserCallback(Browser, &Size, nullptr, true, &Guid, Name);
      Status != EFI_BUFFER_TOO_SMALL)
    return Status;
  const PoolString Current = PoolString::Allocate(Size / sizeof(CHAR16) + 1);
  if (!Current)
    return EFI_OUT_OF_RESOURCES;
  if (const EFI_STATUS Status = Browser->BrowserCallback(Browser, &Size, Current.get(), true, &Guid, Name);
      EFI_ERROR(Status))
    return Status;

  const std::u16string Request = kAnyHeader + StripConfigValues(Current.get());
  PoolString Response;
  const CHAR16* Progress = nullptr;
  if (const EFI_STATUS Status = gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, Request.c_str(), Data.data(),
                                                                 Data.size(), Response.Receive(), &Progress);
      EFI_ERROR(Status))
    return Status;
  Size = (std::u16string_view(Response.get()).size() + 1) * sizeof(CHAR16);
  return Browser->BrowserCallback(Browser, &Size, Response.get(), false, &Guid, Name);
}
