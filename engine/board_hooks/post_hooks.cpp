// The board's handlers around the power-on screen.
#include "engine/board_hooks/board_hooks.h"
#include "engine/engine_state.h"
#include "engine/hooks/default_handlers.h"
#include "engine/hooks/hooks.h"
#include "engine/password/drive_password.h"
#include "engine/post/consoles.h"
#include "engine/post/post_images.h"
#include "engine/support/events.h"
#include "engine/support/variables.h"
#include "platform/hardware.h"
#include "platform/protocols/board_post.h"
#include "platform/protocols/platform_hooks.h"
#include "platform/protocols/setup_variable.h"

namespace {

// A picture of the line that names the setup keys.
constexpr EFI_GUID kSetupPromptImageFile = "88EAB212-C64F-4DE0-B83C-0DBE614EEACC"_guid;

const BOARD_SETTINGS_PROTOCOL* gBoardSettings;
EFI_EVENT gKeyboardArrivalEvent;

EFI_STATUS BoardPollHotKey(UINT8* SetupRequested, BOOT_FLOW* Flow) {
  if (SetupRequested == nullptr || Flow == nullptr)
    return EFI_INVALID_PARAMETER;
  PollHotKeysNotify();
  *SetupRequested = gSetupRequested;
  *Flow = gBootFlowValue;
  return *SetupRequested != 0 || *Flow != BOOT_FLOW::Normal ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS BoardStopHotKeyPoll() {
  return CloseEventAndClear(&gHotKeyPollEvent);
}

BOARD_POST_PROTOCOL gBoardPost = {BoardPollHotKey, BoardStopHotKeyPoll, FreezeSecurityDrives};

void WaitConsoleAndRegister(EFI_EVENT, void*) {
  RegisterConsoleEvent();
}

}  // namespace

void InstallBoardPostProtocol() {
  EFI_HANDLE Handle = nullptr;
  InstallProtocol(Handle, &gBoardPost);
  gBoardSettings = LocateProtocol<BOARD_SETTINGS_PROTOCOL>();
}

void ResetIfPending() {
  auto* Reset = LocateProtocol<PENDING_RESET_PROTOCOL>();
  if (Reset == nullptr || std::exchange(Reset->Pending, 0) == 0)
    return;
  gRT->ResetSystem(static_cast<EFI_RESET_TYPE>(Reset->ResetType), EFI_SUCCESS, 0, nullptr);
  HaltProcessor();
}

void BoardPostScreenSetup() {
  const auto Setup = ReadVariable<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
  if (!IsUltraHighResolution() || !Setup || Setup->ShowSetupPrompt == 0)
    return;
  gScaleBootLogo = false;
  const DrawnRectScope Drawn;
  if (const PoolBuffer Prompt = ReadFvFileSection(kSetupPromptImageFile))
    DrawImageClipped(Prompt, IMAGE_PLACEMENT::CentreBottom, 0, 0, true);
}

void RegisterConsoleEvent() {
  if (gST->ConIn != nullptr) {
    CloseEventAndClear(&gKeyboardArrivalEvent);
    SignalEventGroup(kPostConsoleReadyGroup);
  } else if (gKeyboardArrivalEvent == nullptr) {
    CreateProtocolNotify(&gKeyboardArrivalEvent, EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, WaitConsoleAndRegister);
  }
}

bool CheckUserPasswordAtPost() {
  const bool Demanded = ReadVariable<UINT8>(kCheckUserPasswordName, kCheckUserPasswordGuid).value_or(0) != 0;
  const bool Waived =
      gBoardSettings != nullptr && gBoardSettings->MaySkipPassword != 0 && gBoardSettings->PasswordRequired != 1;
  return (Demanded || !Waived) && CheckPostPassword();
}

bool RegisterDrivePasswordNotify() {
  WatchSecurityDrives();
  return false;
}

void CallPlatformKeyHook(void*, void*) {
  if (auto* Hook = LocateProtocol<PLATFORM_KEY_HOOK_PROTOCOL>())
    Hook->PollKeys(Hook, 0);
}
