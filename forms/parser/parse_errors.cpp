#include "forms/parser/parse_errors.h"

#include "platform/protocols/post_screen.h"
#include "platform/uefi/console.h"
#include "platform/uefi/services.h"

void ReportFatalParseError(const CHAR16* Message) {
  constexpr UINT64 kSecondsShown = 20;
  const auto* PostScreen = LocateProtocol<POST_SCREEN_PROTOCOL>();
  EFI_EVENT Timer = nullptr;
  if (PostScreen && !EFI_ERROR(PostScreen->ShowInfoDialog(u" Unrecoverable Error", Message, kSecondsShown, &Timer)))
    return;
  if (gST->ConOut)
    gST->ConOut->OutputString(gST->ConOut, Message);
}
