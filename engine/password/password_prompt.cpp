#include <algorithm>

#include "engine/dialogs/prompt_box.h"
#include "engine/hooks/hooks.h"
#include "engine/input/keys.h"
#include "engine/password/password.h"
#include "engine/support/events.h"
#include "engine/support/status_codes.h"
#include "engine/text_screen/console_text.h"
#include "engine/text_screen/text_output.h"
#include "string_ids.h"

namespace {

constexpr EFI_GUID kPromptStartedGuid = "073E7E01-2611-4E85-B896-A3B6767CBA00"_guid;
constexpr EFI_GUID kUserGrantedGuid = "AB1404CA-4801-4208-98BF-30D521DAD4D3"_guid;
constexpr EFI_GUID kAdministratorGrantedGuid = "541D5A75-95EE-43C7-9E5D-2394DC486249"_guid;
constexpr EFI_GUID kAllTriesFailedGuid = "D69240C0-DD40-4F2D-9863-4848DA6E615F"_guid;
constexpr EFI_GUID kPromptEndedGuid = "B9B038B0-E2B6-4AAB-9435-4165ECFED032"_guid;

ACCESS_LEVEL LevelOfEntry(std::u16string_view Entry, PASSWORD_STATE State) {
  const SecretBuffer Variable(ReadPasswordVariable());
  const auto* Settings = Variable.As<ENGINE_SETTINGS>();
  if (Settings == nullptr)
    return ACCESS_LEVEL::None;
  if (State.Administrator && MatchesSetupPassword(BytesOf(Settings->AdministratorPassword), Entry))
    return ACCESS_LEVEL::Administrator;
  if (State.User && MatchesSetupPassword(BytesOf(Settings->UserPassword), Entry))
    return State.Administrator ? ACCESS_LEVEL::User : ACCESS_LEVEL::Administrator;
  return ACCESS_LEVEL::None;
}

ACCESS_LEVEL AskUntilMatch(UINT64& TriesLeft, TEXT_POSITION Line, UINTN Width) {
  const PASSWORD_STATE State = GetPasswordState();
  const SecretBuffer Entry((kPasswordLength + 1) * sizeof(CHAR16));
  while (Entry && TriesLeft > 0) {
    if (ReadMaskedLine(Entry.Text(), kPasswordLength, Line) == EFI_ABORTED)
      continue;
    if (const ACCESS_LEVEL Level = LevelOfEntry(Entry.Text(), State); Level != ACCESS_LEVEL::None)
      return Level;
    ShowTextMessageLine(Width, STR_INVALID_PASSWORD, Line, --TriesLeft > 0);
  }
  return ACCESS_LEVEL::None;
}

}  // namespace

ACCESS_LEVEL PromptPasswordText(UINT64& TriesLeft) {
  SignalProtocolEvent(kPromptStartedGuid);
  ReportStatusCodeValue(EFI_PROGRESS_CODE, kProgressPasswordPrompt);
  // Keys pressed so far are requests, not the start of a password.
  PollHotKeysNotify();
  DropQueuedKeys();
  SavedTextScreen Screen = SaveTextScreen();

  const UINTN Width = std::max(kPasswordLength, MeasureText(GetConsoleText(STR_INVALID_PASSWORD)));
  const TEXT_POSITION Line = ShowTextMessageBox(STR_ENTER_PASSWORD, Width);
  const ACCESS_LEVEL Level = AskUntilMatch(TriesLeft, Line, Width);
  if (Level != ACCESS_LEVEL::None) {
    ClearTextScreen();
    SetAccessLevel(Level);
    SignalProtocolEvent(Level == ACCESS_LEVEL::User ? kUserGrantedGuid : kAdministratorGrantedGuid);
  } else {
    SignalProtocolEvent(kAllTriesFailedGuid);
    ReportStatusCodeValue(kMajorErrorCodeType, kErrorInvalidPassword);
    ShowTextMessageLine(Width, STR_INVALID_PASSWORD, Line, false);
  }
  SignalProtocolEvent(kPromptEndedGuid);

  // After a failure the console keeps the message, since the machine halts with it.
  if (Level != ACCESS_LEVEL::None)
    RestoreTextScreen(std::move(Screen));
  else
    gTextScreen = *Screen;
  return Level;
}
