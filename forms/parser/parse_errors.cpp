#include "forms/parser/parse_errors.h"

#include "engine/support/hii_strings.h"
#include "platform/protocols/post_screen.h"
#include "platform/uefi/console.h"
#include "platform/uefi/services.h"
#include "string_ids.h"

void ReportFatalParseError(EFI_STRING_ID Message) {
  constexpr UINT64 kSecondsShown = 20;
  const std::u16string Text = GetHiiText(Message);
  const auto* PostScreen = LocateProtocol<POST_SCREEN_PROTOCOL>();
  EFI_EVENT Timer = nullptr;
  if (PostScreen && !EFI_ERROR(PostScreen->ShowInfoDialog(GetHiiText(STR_UNRECOVERABLE_ERROR).c_str(), Text.c_str(),
                                                          kSecondsShown, &Timer)))
    return;
  if (gST->ConOut)
    gST->ConOut->OutputString(gST->ConOut, Text.c_str());
}
