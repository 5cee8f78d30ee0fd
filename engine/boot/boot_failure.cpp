#include "engine/boot/boot_failure.h"

#include "engine/engine_state.h"
#include "engine/post/bgrt.h"
#include "engine/post/post_screen_protocol.h"
#include "engine/text_screen/console_text.h"
#include "engine/text_screen/text_screen.h"
#include "string_ids.h"

namespace {

constexpr UINT32 kWhiteOnRedBox = 5;

void ShowViolationDialog() {
  // While the logo shows, the platform keeps console text off the screen.
  SetConsoleScreenMode(CONSOLE_SCREEN_MODE::Text);
  SelectTextMode();
  ClearTextScreen();
  constexpr EFI_STRING_ID kButton = STR_OK;
  UINT8 Choice = 0;
  ShowMessageDialogEx(GetConsoleText(STR_SECURE_BOOT_VIOLATION).c_str(),
                      GetConsoleText(STR_SECURE_BOOT_VIOLATION_TEXT).c_str(), nullptr, kWhiteOnRedBox,
                      kMessageBoxCustomButtons, &kButton, 1, nullptr, 0, &Choice, nullptr);
}

}  // namespace

void ShowSecurityViolation(EFI_STATUS Status) {
  if (Status == EFI_SECURITY_VIOLATION)
    ShowViolationDialog();
}

void ShowBootFailure(EFI_STATUS Status) {
  if (Status != EFI_SECURITY_VIOLATION && Status != EFI_ACCESS_DENIED)
    return;
  const POST_PHASE Phase = std::exchange(gPostPhase, POST_PHASE::GraphicalSetup);
  ShowViolationDialog();
  ClearBgrtDisplayedFlag();
  gPostPhase = Phase;
}
