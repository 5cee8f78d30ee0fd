#include "forms/text/pages/controls/string_controls.h"

#include "engine/password/drive_password.h"
#include "engine/password/password.h"
#include "engine/support/strings.h"
#include "engine/text_screen/colour_codes.h"
#include "engine/text_screen/console_text.h"
#include "engine/variables/variable_index.h"
#include "forms/browser/callbacks.h"
#include "forms/ifr/opcodes.h"
#include "forms/storage/browser_strings.h"
#include "forms/storage/question_value.h"
#include "forms/text/message_box.h"
#include "forms/text/popups/text_entry_box_object.h"
#include "string_ids.h"

namespace {

constexpr UINT8 kYes = 0;

bool RunTextEntryBoxModal(const std::u16string& Title, TypedText& Text) {
  return Text &&
         TextEntryBoxObject(TextView(StripColourCodes(Title.c_str()).get()), Text).RunModal() == POPUP_STATE::Confirmed;
}

// The box takes no more than the maximum.
bool CheckLength(const SETUP_CONTROL_RECORD& Control, const TypedText& Text) {
  const bool LongEnough = Text.View().size() >= GetIfrMinimum(Control.Opcode);
  if (!LongEnough)
    ShowRangeError();
  return LongEnough;
}

void ShowInvalidPassword() {
  ShowMessageBoxModal({STR_ERROR, STR_INVALID_PASSWORD}, kMessageBoxOk);
}

}  // namespace

std::u16string StringControl::ValueText() const {
  return ToConsoleText(TextInBuffer(GetQuestionBytes(mRecord)));
}

EFI_STATUS StringControl::Activate() {
  const std::u16string Old(TextInBuffer(GetQuestionBytes(mRecord)));
  TypedText Text(GetIfrMaximum(mRecord.Opcode), false, Old.c_str());
  if (!RunTextEntryBoxModal(Prompt(), Text))
    return EFI_SUCCESS;
  if (!CheckLength(mRecord, Text))
    return EFI_ABORTED;
  std::vector<UINT8> Bytes = TextToBytes(std::u16string(Text.View()));
  Bytes.resize(GetQuestionWidth(mRecord));
  return EFI_ERROR(ReportChange({.Value = Bytes})) ? EFI_ABORTED : EFI_SUCCESS;
}

bool PasswordControl::IsDrivePassword() const {
  return mRecord.VariableIndex == kDriveSecurityVariableIndex;
}

bool PasswordControl::IsPasswordSet() const {
  return IsDrivePassword() ? !EFI_ERROR(ApplyDrivePasswordValue(mRecord, nullptr)) : IsStringQuestionNonEmpty(mRecord);
}

std::optional<TypedText> PasswordControl::AskPasswordInTextEntryBox(EFI_STRING_ID Title) const {
  TypedText Text(GetIfrMaximum(mRecord.Opcode), true);
  if (!RunTextEntryBoxModal(GetConsoleText(Title), Text))
    return std::nullopt;
  if (IsDrivePassword() || mRecord.VariableIndex == kEngineSettingsVariableIndex)
    UpcaseString(Text.Data(), Text.View().size());
  return Text;
}

bool PasswordControl::AskCurrentPassword() const {
  const std::optional<TypedText> Entry = AskPasswordInTextEntryBox(STR_ENTER_CURRENT_PASSWORD);
  if (!Entry)
    return false;
  const bool Right = IsDrivePassword() ? !EFI_ERROR(ApplyDrivePasswordValue(mRecord, Entry->Data()))
                                       : CheckOldPassword(mRecord, Entry->View());
  if (!Right)
    ShowInvalidPassword();
  return Right;
}

std::optional<TypedText> PasswordControl::AskNewPassword(bool WasSet) const {
  std::optional<TypedText> New = AskPasswordInTextEntryBox(STR_CREATE_NEW_PASSWORD);
  // Clearing a drive's password is confirmed by typing, as setting one is.
  while (New && New->View().empty() && !IsDrivePassword()) {
    if (!WasSet) {
      ShowInvalidPassword();
      return std::nullopt;
    }
    if (ShowMessageBoxModal({STR_WARNING, STR_CLEAR_PASSWORD_QUESTION}, kMessageBoxYesNo) == kYes)
      return New;
    New = AskPasswordInTextEntryBox(STR_CREATE_NEW_PASSWORD);
  }
  if (!New || (!New->View().empty() && !CheckLength(mRecord, *New)))
    return std::nullopt;

  const std::optional<TypedText> Confirmation = AskPasswordInTextEntryBox(STR_CONFIRM_NEW_PASSWORD);
  if (Confirmation && Confirmation->View() == New->View())
    return New;
  if (Confirmation)
    ShowInvalidPassword();
  return std::nullopt;
}

void PasswordControl::RunPasswordDialog() {
  const bool WasSet = IsPasswordSet();
  if (WasSet && !AskCurrentPassword())
    return;
  if (const std::optional<TypedText> New = AskNewPassword(WasSet)) {
    SaveCallbackOldString(mRecord, New->Data());
    ReportChange({.Password = New->Data()});
  }
}

EFI_STATUS PasswordControl::Activate() {
  RunPasswordDialog();
  return EFI_SUCCESS;
}
