// Two drivers that borrow the form set of OVMF's platform driver. FormSender shows it twice with SendForm, in place of
// the boot flow. LateForms keeps it from setup until F11 is pressed.
#include "board/debug_log/debug_log.h"
#include "engine/support/events.h"
#include "platform/memory.h"
#include "platform/uefi/console.h"
#include "tests/machine/firmware/probe.h"

namespace {

constexpr EFI_GUID kPlatformFormsGuid = "D9DCC5DF-4007-435E-9098-8970935504B2"_guid;

const EFI_HII_DATABASE_PROTOCOL* gDatabase;
PoolBuffer gPackageList;

// Leaves a copy in gPackageList.
EFI_HII_HANDLE FindPlatformForms() {
  gDatabase = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  EFI_HII_HANDLE Handles[64] = {};
  UINTN Size = sizeof(Handles);
  gDatabase->ListPackageLists(gDatabase, EFI_HII_PACKAGE_FORMS, nullptr, &Size, Handles);
  for (EFI_HII_HANDLE Handle : std::span(Handles, Size / sizeof(*Handles))) {
    UINTN ListSize = 0;
    gDatabase->ExportPackageLists(gDatabase, Handle, &ListSize, nullptr);
    gPackageList = PoolBuffer(ListSize);
    gDatabase->ExportPackageLists(gDatabase, Handle, &ListSize, gPackageList.As<EFI_HII_PACKAGE_LIST_HEADER>());
    if (*gPackageList.As<EFI_GUID>() == kPlatformFormsGuid)
      return Handle;
  }
  return nullptr;
}

}  // namespace

#ifdef FORM_SENDER

EFI_STATUS ImageMain() {
  return rig::RunInsteadOfBootFlow([] {
    const auto* Browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
    EFI_HII_HANDLE Forms = FindPlatformForms();
    for (int Call = 1; Call <= 2; ++Call)
      board::Log(u"SendForm %d: %r", Call, Browser->SendForm(Browser, &Forms, 1, nullptr, 0, nullptr, nullptr));
  });
}

#else

EFI_STATUS ImageMain() {
  constexpr EFI_GUID kEnteringSetupGuid = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;
  static EFI_HANDLE gDriver;
  static EFI_EVENT gEntering;
  return CreateProtocolNotify(&gEntering, kEnteringSetupGuid, [](EFI_EVENT, void*) {
    CloseEventAndClear(&gEntering);
    EFI_HII_HANDLE Forms = FindPlatformForms();
    gDatabase->GetPackageListHandle(gDatabase, Forms, &gDriver);
    gDatabase->RemovePackageList(gDatabase, Forms);

    auto* Keyboard = HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle);
    EFI_KEY_DATA Key = {.Key = {.ScanCode = SCAN_F11}};
    void* Registration;
    Keyboard->RegisterKeyNotify(
        Keyboard, &Key,
        [](EFI_KEY_DATA*) {
          EFI_HII_HANDLE Added;
          return gDatabase->NewPackageList(gDatabase, gPackageList.As<EFI_HII_PACKAGE_LIST_HEADER>(), gDriver, &Added);
        },
        &Registration);
  });
}

#endif
