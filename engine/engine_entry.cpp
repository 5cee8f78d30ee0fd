#include "engine/engine_entry.h"

#include "engine/engine_state.h"
#include "engine/hooks/hooks.h"
#include "engine/post/consoles.h"
#include "engine/post/post_screen_protocol.h"
#include "engine/support/hii_strings.h"
#include "engine/text_screen/text_screen.h"
#include "engine/variables/variable_cache.h"
#include "forms/browser/callbacks.h"
#include "forms/browser/form_browser.h"
#include "forms/browser/refresh_events.h"
#include "forms/loader/form_sets.h"
#include "forms/tables/setup_data.h"
#include "forms/text_application.h"
#include "string_ids.h"

EFI_HANDLE gPostScreenHandle;

namespace {

// Without its strings the engine can still boot the machine, so a failure is not reported.
void RegisterStrings(EFI_HANDLE ImageHandle) {
  if (const auto* Packages = HandleProtocol<EFI_HII_PACKAGE_LIST_PROTOCOL>(ImageHandle))
    gHiiDatabase->NewPackageList(gHiiDatabase, Packages, nullptr, &gHiiHandle);
}

void UnregisterStrings() {
  if (gHiiHandle != nullptr)
    gHiiDatabase->RemovePackageList(gHiiDatabase, std::exchange(gHiiHandle, nullptr));
}

EFI_STATUS LoadTables(EFI_HANDLE ImageHandle) {
  if (const EFI_STATUS Status = LoadSetupData(ImageHandle); EFI_ERROR(Status))
    return Status;
  if (const EFI_STATUS Status = DecodeSetupDataHeader(); EFI_ERROR(Status))
    return Status;
  gScreenStrings.Title = STR_TITLE_LINE;
  gScreenStrings.Version = STR_VERSION_LINE;
  return EFI_SUCCESS;
}

// Everything that can make the entry fail. The firmware then unloads the image, so nothing is published before it.
EFI_STATUS PrepareEngine(EFI_HANDLE ImageHandle) {
  AllocateTextScreenBuffers();
  if (const EFI_STATUS Status = LoadTables(ImageHandle); EFI_ERROR(Status))
    return CleanUpEngine(Status);
  if (const EFI_STATUS Status = RebuildVariableCache(); EFI_ERROR(Status))
    return Status;
  return RegisterConsoleNotifications();
}

void InstallProtocols() {
  if (EFI_ERROR(InstallProtocol(gPostScreenHandle, &gPostScreenProtocol)))
    return;
  RemoveForeignFormBrowser();
  InstallProtocol(gPostScreenHandle, &gFormBrowser);
  InstallProtocol(gPostScreenHandle, &gBootLogoNotification);
}

void EndTextApplication() {
  // Deep inside nested flows, an outer call is still running it.
  constexpr UINTN kDeepestOwningFlow = 2;
  if (gTextApplication == nullptr)
    return;
  if (gFlowDepth > kDeepestOwningFlow)
    gTextApplication->SetExitRequest(false);
  else
    gTextApplication->Destroy();
}

}  // namespace

EFI_STATUS SetupEngineEntry(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE* SystemTable) {
  if (gST == nullptr)
    AttachToFirmware(ImageHandle, SystemTable);
  if (const EFI_STATUS Status = LocateHiiProtocols(); EFI_ERROR(Status))
    return Status;
  RegisterStrings(ImageHandle);
  if (const EFI_STATUS Status = PrepareEngine(ImageHandle); EFI_ERROR(Status)) {
    UnregisterStrings();
    return Status;
  }

  RunEngineStartHook();
  gPostPhase = POST_PHASE::StartUp;
  InstallProtocols();
  StartWatchingConsoles();
  return EFI_SUCCESS;
}

EFI_STATUS CleanUpEngine(EFI_STATUS Status) {
  EndTextApplication();
  CloseAllRefreshEvents();
  RunCallbacksForAllPages(EngineAction::FormClose);
  gVariableCache.clear();
  FreeVariableBaseCache();
  FreeDynamicPages();
  FreeGlyphWidthCache();
  if (gST->ConOut != nullptr) {
    gST->ConOut->Reset(gST->ConOut, false);
    ClearConsole(kNormalTextAttribute);
  }
  return Status;
}
