// The four dialogs that are message boxes.
#include <algorithm>
#include <memory>

#include "engine/dialogs/post_dialogs.h"
#include "engine/support/strings.h"
#include "engine/text_screen/console_text.h"
#include "engine/text_screen/text_screen.h"
#include "engine/text_screen/text_screen_lock.h"
#include "forms/text/popups/message_box_object.h"

namespace {

constexpr UINT16 kMaxCustomButtons = 4;
constexpr UINT64 kInfoBoxRetryTime = kTimerUnitsPerSecond / 50;

using BoxDeleter = PoolObjectDeleter<MessageBoxObject>;

// Plain pointers, because the timer may close the box at any time and the driver never ends.
MessageBoxObject* gInfoBox;
EFI_EVENT gInfoBoxTimer;

MESSAGE_BOX_CONTENT MakeContent(const CHAR16* Title, const CHAR16* Text, UINT8 Type, const CHAR16* Legend = nullptr) {
  return {ToConsoleText(TextView(Title)), ToConsoleText(TextView(Text)), ToConsoleText(TextView(Legend)), Type};
}

void Show(MessageBoxObject& Box) {
  Box.Draw();
  FlushTextScreenBuffer();
}

// A message box that a caller's keys end as well.
class ExitKeyMessageBox : public MessageBoxObject {
 public:
  ExitKeyMessageBox(MESSAGE_BOX_CONTENT Content, std::span<const KEY_RECORD> ExitKeys, UINT8* Choice, KEY_RECORD* Key)
      : MessageBoxObject(std::move(Content)), mExitKeys(ExitKeys), mChoice(Choice), mKey(Key) {}

  EFI_STATUS HandleAction(const ACTION& Action) override {
    const EFI_STATUS Status = MessageBoxObject::HandleAction(Action);
    if (mState != POPUP_STATE::Open && mChoice != nullptr)
      *mChoice = SelectedButton();
    if (!Action.IsKey() || !IsExitKey(Action.Key))
      return Status;
    if (mKey != nullptr)
      *mKey = Action.Key;
    mState = POPUP_STATE::Cancelled;
    return EFI_SUCCESS;
  }

 private:
  bool IsExitKey(const KEY_RECORD& Key) const {
    if (mExitKeys.empty())
      return !HasButtonRow();
    return std::any_of(mExitKeys.begin(), mExitKeys.end(),
                       [&](const KEY_RECORD& Exit) { return IsKey(Key, Exit.Key, Exit.KeyState.KeyShiftState); });
  }

  std::span<const KEY_RECORD> mExitKeys;
  UINT8* mChoice;
  KEY_RECORD* mKey;
};

void UpdateProgressBox(MessageBoxObject& Box, const CHAR16* Text, UINT64 Percent, KEY_RECORD* Key) {
  Box.SetProgress(Percent);
  if (Text != nullptr)
    Box.SetText(ToConsoleText(Text));
  Show(Box);
  if (KEY_RECORD Pressed; !EFI_ERROR(ReadKeyWithTimeout(Pressed)) && Key != nullptr)
    *Key = Pressed;
}

void CloseInfoBox() {
  CloseEventAndClear(&gInfoBoxTimer);
  if (MessageBoxObject* Box = std::exchange(gInfoBox, nullptr))
    BoxDeleter()(Box);
}

void InfoBoxTimeoutNotify(EFI_EVENT Event, void*) {
  if (TextScreenLock::IsHeld())
    gBS->SetTimer(Event, TimerRelative, kInfoBoxRetryTime);
  else
    CloseInfoBox();
}

}  // namespace

EFI_STATUS ShowMessageBox(const CHAR16* Title, const CHAR16* Text, UINT8 Type, UINT8* Choice) {
  MessageBoxObject Box(MakeContent(Title, Text, Type));
  const UINT8 Button = RunMessageBoxModal(Box);
  if (Choice != nullptr)
    *Choice = Button;
  return EFI_SUCCESS;
}

EFI_STATUS ShowMsgBoxEx(const CHAR16* Title, const CHAR16* Text, const CHAR16* Legend, UINT32 Flags, UINT8 Type,
                        const EFI_STRING_ID* Labels, UINT16 LabelCount, const KEY_RECORD* ExitKeys, UINT16 ExitKeyCount,
                        UINT8* Choice, KEY_RECORD* Key) {
  if (gST->ConOut == nullptr)
    return EFI_NOT_READY;
  const bool Custom = (Type & 0x0F) == kMessageBoxCustomButtons;
  if (Title == nullptr || Text == nullptr || (Labels == nullptr && (Custom || LabelCount != 0)) ||
      (ExitKeys == nullptr && ExitKeyCount != 0))
    return EFI_INVALID_PARAMETER;
  if (Custom && LabelCount > kMaxCustomButtons)
    return EFI_UNSUPPORTED;

  MESSAGE_BOX_CONTENT Content = MakeContent(Title, Text, Type, Legend);
  Content.ColourType = Flags & ~kMessageBoxClearScreen;
  for (const EFI_STRING_ID Label : std::span(Labels, Custom ? LabelCount : 0))
    Content.CustomButtons.push_back(GetConsoleText(Label));
  if ((Flags & kMessageBoxClearScreen) != 0)
    ClearTextScreen();
  ExitKeyMessageBox(std::move(Content), {ExitKeys, ExitKeyCount}, Choice, Key).RunModal();
  return EFI_SUCCESS;
}

EFI_STATUS ShowProgressBox(PROGRESS_OPERATION Operation, const CHAR16* Title, const CHAR16* Text, const CHAR16* Legend,
                           UINT64 Percent, void** Holder, KEY_RECORD* Key) {
  if (Holder == nullptr)
    return EFI_UNSUPPORTED;
  if (Operation == PROGRESS_OPERATION::Open) {
    auto Box = MakePoolObject<MessageBoxObject>(MakeContent(Title, Text, kMessageBoxProgress, Legend));
    if (!Box)
      return EFI_UNSUPPORTED;
    Show(*Box);
    *Holder = Box.release();
    return EFI_SUCCESS;
  }
  auto* Box = static_cast<MessageBoxObject*>(*Holder);
  if (Box == nullptr)
    return EFI_UNSUPPORTED;
  switch (Operation) {
    case PROGRESS_OPERATION::Update: UpdateProgressBox(*Box, Text, Percent, Key); return EFI_SUCCESS;
    case PROGRESS_OPERATION::Close:
      BoxDeleter()(Box);
      *Holder = nullptr;
      return EFI_SUCCESS;
    default: return EFI_UNSUPPORTED;
  }
}

EFI_STATUS ShowInfoBox(const CHAR16* Title, const CHAR16* Text, UINT64 Seconds, EFI_EVENT* Timer) {
  const TextScreenLock Lock;
  CloseInfoBox();
  gInfoBox = MakePoolObject<MessageBoxObject>(MakeContent(Title, Text, kMessageBoxNoButtons)).release();
  if (!gInfoBox)
    return EFI_UNSUPPORTED;
  Show(*gInfoBox);
  if (Seconds == 0)
    return EFI_SUCCESS;
  const EFI_STATUS Status =
      CreateTimerEvent(&gInfoBoxTimer, InfoBoxTimeoutNotify, nullptr, TimerRelative, Seconds * kTimerUnitsPerSecond);
  if (Timer != nullptr)
    *Timer = gInfoBoxTimer;
  return Status;
}
