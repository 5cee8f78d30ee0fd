#include "engine/boot/boot_failure.h"

#include "engine/boot/boot_menu_entries.h"
#include "engine/engine_state.h"
#include "engine/post/bgrt.h"
#include "engine/post/post_screen_protocol.h"
#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "engine/text_screen/console_text.h"
#include "engine/text_screen/text_screen.h"
#include "string_ids.h"

namespace {

constexpr UINT32 kWhiteOnRedBox = 5;

void ShowTextBox(EFI_STRING_ID Title, const CHAR16* Text) {
  // While the logo shows, the platform keeps console text off the screen.
  SetConsoleScreenMode(CONSOLE_SCREEN_MODE::Text);
  SelectTextMode();
  ClearTextScreen();
  constexpr EFI_STRING_ID kButton = STR_OK;
  UINT8 Choice = 0;
  ShowMessageDialogEx(GetConsoleText(Title).c_str(), Text, nullptr, kWhiteOnRedBox, kMessageBoxCustomButtons, &kButton,
                      1, nullptr, 0, &Choice, nullptr);
}

void ShowViolationDialog() {
  ShowTextBox(STR_SECURE_BOOT_VIOLATION, GetConsoleText(STR_SECURE_BOOT_VIOLATION_TEXT).c_str());
}

EFI_STRING_ID FailureText(EFI_STATUS Status) {
  switch (Status) {
    case EFI_ACCESS_DENIED:
    case EFI_SECURITY_VIOLATION: return STR_BOOT_REFUSED;
    case EFI_NOT_FOUND:
    case EFI_NO_MEDIA: return STR_BOOT_NO_LOADER;
    default: return STR_BOOT_LOADER_ERROR;
  }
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

std::u16string DescribeFailedBoot(const CHAR16* Name, EFI_STATUS Status, TEXT_FOR Where) {
  const EFI_STRING_ID Id = FailureText(Status);
  const std::u16string Format = Where == TEXT_FOR::Console ? GetConsoleText(Id) : GetHiiText(Id);
  // A name may end in the blank that keeps it apart from a size.
  std::u16string_view Shown = Name;
  Shown.remove_suffix(Shown.size() - std::min(Shown.size(), Shown.find_last_not_of(u' ') + 1));
  return FormatText(Format.c_str(), std::u16string(Shown), Status);
}

std::u16string DescribeFailedBootMenuEntry(UINTN Entry, EFI_STATUS Status, TEXT_FOR Where) {
  const PoolString Name = GetBootMenuEntryName(Entry);
  const std::u16string Shown = Name ? std::u16string(Name.get()) : std::u16string();
  return DescribeFailedBoot(Where == TEXT_FOR::Console ? ToConsoleText(Shown).c_str() : Shown.c_str(), Status, Where);
}

void ShowFailedBoots(const std::u16string& Text) {
  ShowTextBox(STR_BOOT_FAILED, Text.c_str());
  ClearBgrtDisplayedFlag();
}
