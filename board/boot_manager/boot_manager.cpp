#include "board/boot_manager/boot_manager.h"

#include "board/boot_manager/boot_mode.h"
#include "board/boot_manager/boot_options.h"
#include "board/boot_manager/devices.h"
#include "board/boot_manager/password_lock.h"
#include "board/boot_manager/platform_forms.h"
#include "board/boot_manager/post_steps.h"
#include "board/console/console_control.h"
#include "board/console/key_code.h"
#include "board/debug_log/debug_log.h"
#include "board/keyboard/screen_keyboard.h"
#include "engine/support/variables.h"
#include "platform/hardware.h"
#include "platform/protocols/post_screen.h"
#include "platform/uefi/console.h"
#include "platform/uefi/images.h"

namespace board {
namespace {

constexpr CHAR8 kLanguageCodes[] = "en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR";
constexpr CHAR8 kFirstLanguage[] = "en-US";

// With this, an address in a crash report or a debugger can be looked up in QiroSetup.debug.
void LogImageBase(const POST_SCREEN_PROTOCOL* PostScreen) {
  for (EFI_HANDLE Handle : HandleList(EFI_LOADED_IMAGE_PROTOCOL::kGuid)) {
    const auto* Image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(Handle);
    const auto Base = reinterpret_cast<UINTN>(Image->ImageBase);
    if (reinterpret_cast<UINTN>(PostScreen) - Base < Image->ImageSize)
      Log(u"board: product at 0x%lx", Base);
  }
}

[[noreturn]] void HaltWithoutSetup() {
  gST->ConOut->OutputString(gST->ConOut, u"The setup driver did not start. The system has halted.\r\n");
  Log(u"board: no post-screen protocol");
  HaltProcessor();
}

void RunBootManager(EFI_BDS_ARCH_PROTOCOL*) {
  auto* PostScreen = LocateProtocol<POST_SCREEN_PROTOCOL>();
  LogImageBase(PostScreen);

  LockPasswordsBeforeHandingOver();
  ConnectDevices();
  MendPlatformForms();
  RefreshBootOptions();
  PresentBootMode();
  StartKeyCode();
  StartScreenKeyboard();
  Log(u"board: consoles ready");
  StartConsoleControl();

  if (!PostScreen)
    HaltWithoutSetup();
  HandOverHotKeys();
  FreezeDrivesAtReadyToBoot();
  for (;;)
    Log(u"board: the boot flow ended with %r", PostScreen->RunPostAndBootFlow());
}

EFI_BDS_ARCH_PROTOCOL gBootManager{RunBootManager};

}  // namespace

void PublishLanguages() {
  WriteVariable(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE, kVolatileRuntimeVariable, kLanguageCodes);
  if (ReadVariableAlloc(u"PlatformLang", EFI_GLOBAL_VARIABLE).empty())
    WriteVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE, kStoredRuntimeVariable, kFirstLanguage);
}

EFI_STATUS StartBootManager() {
  PublishLanguages();
  CreatePostVariables();
  EFI_HANDLE Handle = nullptr;
  return InstallProtocol(Handle, &gBootManager);
}

}  // namespace board
