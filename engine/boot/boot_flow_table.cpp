#include "engine/boot/boot_flow_table.h"

#include "engine/boot/launch.h"
#include "engine/dialogs/post_dialogs.h"
#include "engine/engine_state.h"
#include "engine/image/bmp.h"
#include "engine/password/password.h"
#include "engine/post/hot_keys.h"
#include "engine/post/post_images.h"
#include "engine/support/events.h"
#include "engine/support/variables.h"
#include "engine/text_screen/console_text.h"
#include "engine/text_screen/text_screen.h"
#include "forms/tables/tables.h"
#include "platform/protocols/setup_variable.h"

namespace {

EFI_STATUS ShowBootFlowImage(const BOOT_FLOW_ROW&) {
  auto* Source = LocateProtocol<BOOT_FLOW_IMAGE_PROTOCOL>();
  if (Source == nullptr)
    return EFI_NOT_FOUND;
  UINTN X = 0;
  UINTN Y = 0;
  const UINT8* File = nullptr;
  if (const EFI_STATUS Status = Source->GetImage(Source, &X, &Y, &File); EFI_ERROR(Status))
    return Status;
  if (BLT_IMAGE Image; File != nullptr && !EFI_ERROR(BmpToBlt(BmpFileAt(File), Image)))
    BlitImagePlaced(Image, IMAGE_PLACEMENT::Absolute, static_cast<INTN>(X), static_cast<INTN>(Y));
  return Source->Release(Source);
}

EFI_STATUS BootHotKeyOption(const BOOT_FLOW_ROW&) {
  return gHotKeyBootOption ? BootOptionByNumber(*gHotKeyBootOption) : EFI_NOT_FOUND;
}

// The boot menu is a screen of the graphical setup.
EFI_STATUS HandleBootFlowEnterSetup(const BOOT_FLOW_ROW&) {
  const PASSWORD_STATE Passwords = GetPasswordState();
  if (Passwords.User && (!Passwords.Administrator || gAccessLevel == ACCESS_LEVEL::User))
    return EFI_SUCCESS;
  const auto Setup = ReadVariable<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
  if (!Setup)
    return EFI_NOT_FOUND;
  if (Setup->IgnoreSetupRequest != 1) {
    gPostPhase = POST_PHASE::BootMenu;
    gSetupRequested = true;
  }
  return EFI_SUCCESS;
}

EFI_STATUS SetDirectBootFlow(const BOOT_FLOW_ROW&) {
  gBootFlowValue = BOOT_FLOW::DirectBoot;
  return EFI_SUCCESS;
}

constexpr BOOT_FLOW_TARGET kMainPage = {.Class = 1, .FormId = 0x2714};

BOOT_FLOW_ROW gBootFlowTable[] = {
    {.Flow = BOOT_FLOW::Normal},
    {.Flow = BOOT_FLOW::UpdateUtility, .Target = kMainPage},
    {.Flow = BOOT_FLOW::UpdateUtilityAlternate, .Target = kMainPage},
    {.Flow = BOOT_FLOW::SetupOnly,
     .Target = {.Class = 0xF00C, .FormId = 1},
     .NeverBoot = true,
     .TryRemovableMedia = true},
    {.Flow = BOOT_FLOW::FlashUpdate, .Target = {.Class = 0x40, .FormId = 1}, .TryRemovableMedia = true},
    {.Flow = BOOT_FLOW::Recovery, .Target = {.Class = 0x79, .FormId = 1}, .TryRemovableMedia = true},
    {.Flow = BOOT_FLOW::FirmwareUi, .Target = kMainPage, .TryRemovableMedia = true},
    {.Flow = BOOT_FLOW::ShowImage, .Handler = ShowBootFlowImage},
    {.Flow = BOOT_FLOW::HotKeyOption, .Handler = BootHotKeyOption},
    {.Flow = BOOT_FLOW::BootMenu, .Handler = HandleBootFlowEnterSetup},
    {.Flow = BOOT_FLOW::RegisteredHotKey},
    {.Flow = BOOT_FLOW::Resume, .RetryBootOrder = true, .CancelSetup = true},
    {.Flow = BOOT_FLOW::DirectBoot, .TryRemovableMedia = true, .CancelSetup = true, .Handler = SetDirectBootFlow},
};

const BOOT_FLOW_ROW* FindCurrentRow() {
  const BOOT_FLOW TpmFlow = ReadVariable<BOOT_FLOW>(kTpmBootFlowName, kTpmBootFlowGuid).value_or(BOOT_FLOW::Normal);
  return FindBootFlowRow(TpmFlow != BOOT_FLOW::Normal ? TpmFlow : ReadStoredBootFlow());
}

void RememberBootFlowTarget(const BOOT_FLOW_TARGET& Target) {
  for (UINT32 Index = 0; const SETUP_PAGE_RECORD* Page = GetPageRecord(Index); ++Index) {
    if (Page->FormId != Target.FormId || Page->FormSetIndex >= gFormSetTable.size())
      continue;
    if (const SETUP_FORMSET_ENTRY& FormSet = gFormSetTable[Page->FormSetIndex];
        FormSet.Class == Target.Class && FormSet.Subclass == Target.Subclass) {
      gSetupRequested = true;
      gStartPageIndex = Index;
      return;
    }
  }
}

void ShowRowMessage(const BOOT_FLOW_ROW& Row) {
  if (gST->ConOut == nullptr)
    return;
  SetConsoleScreenMode(CONSOLE_SCREEN_MODE::Text);
  gST->ConOut->Reset(gST->ConOut, false);
  TEXT_MODE_SIZE Console;
  QueryConsoleSize(Console);
  SetTextGrid(Console.Columns, Console.Rows);
  ClearTextScreen();
  ShowInfoBox(u"", GetConsoleText(Row.Message).c_str(), Row.MessageSeconds, nullptr);
}

}  // namespace

BOOT_FLOW_ROW* FindBootFlowRow(BOOT_FLOW Flow) {
  for (BOOT_FLOW_ROW& Row : gBootFlowTable) {
    if (Row.Flow == Flow)
      return &Row;
  }
  return nullptr;
}

EFI_STATUS ProcessBootFlow() {
  const BOOT_FLOW_ROW* Row = FindCurrentRow();
  if (Row == nullptr)
    return EFI_SUCCESS;
  const EFI_STATUS Status = Row->Handler != nullptr ? Row->Handler(*Row) : EFI_SUCCESS;
  if (Row->Message != 0)
    ShowRowMessage(*Row);
  if (Row->Target.Class != 0)
    RememberBootFlowTarget(Row->Target);
  if (Row->CancelSetup) {
    gSetupRequested = false;
    return EFI_NOT_STARTED;
  }
  return Row->NeverBoot ? EFI_UNSUPPORTED : Status;
}

EFI_STATUS RunBootFlowFallback() {
  const BOOT_FLOW_ROW* Row = FindCurrentRow();
  if (Row == nullptr)
    return EFI_SUCCESS;
  if (Row->Target.Class != 0) {
    RememberBootFlowTarget(Row->Target);
    return EFI_NOT_STARTED;
  }
  if (Row->TryRemovableMedia) {
    BootFromRemovableMedia(kDefaultBootFile);
    SignalProtocolEvent(kBeforeShellBootGuid);
    BootFromFirmwareVolumeFile(kBuiltInShellFile);
  }
  return Row->RetryBootOrder ? EFI_NOT_STARTED : EFI_UNSUPPORTED;
}
