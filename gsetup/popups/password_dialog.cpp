#include "gsetup/popups/password_dialog.h"

#include "engine/password/drive_password.h"
#include "engine/password/password.h"
#include "engine/variables/variable_index.h"
#include "forms/browser/callbacks.h"
#include "forms/ifr/opcodes.h"
#include "gsetup/bridge/view.h"
#include "gsetup/dialogs/confirm_dialog.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/layouts/password_dialog_layout.h"
#include "gsetup/questions/question_content.h"
#include "gsetup/questions/question_events.h"
#include "toolkit/widgets/edit_box.h"

namespace {

using Layout = PasswordDialogLayout;

enum class PasswordVerdict { Undecided, Stored, AskToClear, Invalid, WrongCurrent };

// What is typed lives only in the edit boxes, which wipe it when the dialog is destroyed.
ItemScreen gPasswordDialog;
std::optional<SETUP_CONTROL_RECORD> gPasswordQuestion;

bool IsDrivePassword(const SETUP_CONTROL_RECORD& Question) {
  return Question.VariableIndex == kDriveSecurityVariableIndex;
}

bool IsPasswordInstalled(const SETUP_CONTROL_RECORD& Question) {
  return IsDrivePassword(Question) ? !EFI_ERROR(ApplyDrivePasswordValue(Question, nullptr))
                                   : IsStringQuestionNonEmpty(Question);
}

bool IsCurrentPassword(const SETUP_CONTROL_RECORD& Question, const CHAR16* Text) {
  return IsDrivePassword(Question) ? !EFI_ERROR(ApplyDrivePasswordValue(Question, Text))
                                   : CheckOldPassword(Question, Text);
}

// Terminated, and in upper case for the passwords that are asked for at power-on.
SecretBuffer ReadField(const SETUP_CONTROL_RECORD& Question, NodeId Id) {
  const ITEM_NODE* Field = gPasswordDialog.Find(Id);
  const std::u16string_view Typed = Field ? Field->WidgetAs<CEditBox>()->GetEditText() : u"";
  SecretBuffer Text((Typed.size() + 1) * sizeof(CHAR16));
  if (!Text)
    return Text;
  Typed.copy(Text.Text(), Typed.size());
  if (IsDrivePassword(Question) || Question.VariableIndex == kEngineSettingsVariableIndex)
    UpcaseString(Text.Text(), Typed.size());
  return Text;
}

// An empty text clears the password.
bool CommitPassword(const SETUP_CONTROL_RECORD& Question, const CHAR16* Text) {
  SaveCallbackOldString(Question, Text);
  SaveCallbackOldValue(&Question);
  if (EFI_ERROR(StorePassword(Question, Text))) {
    SaveCallbackOldString(Question, nullptr);
    SaveCallbackOldValue(nullptr);
    return false;
  }
  RefreshSelectedDriveStatus();
  if (Question.IsInteractive())
    RunQuestionCallback(Question, EngineAction::Changing);
  return true;
}

PasswordVerdict ValidatePasswordChange(const SETUP_CONTROL_RECORD& Question) {
  using enum PasswordVerdict;
  const SecretBuffer Current = ReadField(Question, Layout::Current);
  const SecretBuffer New = ReadField(Question, Layout::New);
  const SecretBuffer Confirmation = ReadField(Question, Layout::Confirmation);
  if (!Current || !New || !Confirmation)
    return Undecided;

  const bool HasCurrent = Current.Text()[0] != CHAR_NULL;
  if (HasCurrent && !IsCurrentPassword(Question, Current.Text()))
    return WrongCurrent;
  const std::u16string_view Wanted = New.Text();
  if ((!HasCurrent && IsPasswordInstalled(Question)) || Wanted != Confirmation.Text())
    return Invalid;

  const bool Clears = HasCurrent && Wanted.empty();
  if (Clears && !IsDrivePassword(Question))
    return AskToClear;
  if (!Clears && (Wanted.size() < GetIfrMinimum(Question.Opcode) || Wanted.size() > GetIfrMaximum(Question.Opcode)))
    return Invalid;
  if (CommitPassword(Question, New.Text()))
    return Stored;
  return IsDrivePassword(Question) ? Invalid : Undecided;
}

void ClosePasswordDialog() {
  RefreshMainPanes();
  ShowMainTree();
  gPasswordDialog.Destroy();
}

}  // namespace

void OpenPasswordDialog(const SETUP_CONTROL_RECORD& Control) {
  // A drive keeps its own password; every other one waits in a variable for the save.
  if (!IsDrivePassword(Control) && RefuseLockedChange(Control))
    return;
  gPasswordQuestion = Control;
  LoadPasswordDialog();
}

void LoadPasswordDialog() {
  if (!gPasswordQuestion)
    return;
  gPasswordDialog.Build<Layout>();
  gPasswordDialog[Layout::Question].SetText(GetQuestionPrompt(*gPasswordQuestion));
  if (!IsPasswordInstalled(*gPasswordQuestion)) {
    gPasswordDialog.Remove(Layout::CurrentLabel);
    gPasswordDialog.Remove(Layout::Current);
  }
  gPasswordDialog.Show();
}

void ClearDialogPassword() {
  if (gPasswordQuestion && !CommitPassword(*gPasswordQuestion, u""))
    MessageBoxIds(STR_ERROR, STR_INVALID_PASSWORD);
  ClosePasswordDialog();
}

ITEM_CONTENT FillPasswordField(const ITEM_NODE&) {
  const auto MaximumLength = static_cast<UINT16>(GetIfrMaximum(gPasswordQuestion->Opcode));
  return {ValueStyle::Password, ItemValue::Text(u""), TEXT_LIMITS{.MaximumLength = MaximumLength}};
}

void OnPasswordOk() {
  using enum PasswordVerdict;
  const PasswordVerdict Verdict = ValidatePasswordChange(*gPasswordQuestion);
  if (Verdict == Undecided)
    return;
  ClosePasswordDialog();
  if (Verdict == AskToClear)
    ShowConfirmDialog({STR_WARNING, STR_CLEAR_PASSWORD_QUESTION}, SETUP_ACTION::ClearPassword);
  else if (Verdict == Invalid)
    ShowConfirmDialog({STR_ERROR, STR_INVALID_PASSWORD}, SETUP_ACTION::RetryPassword);
  else if (Verdict == WrongCurrent)
    ShowConfirmDialog({STR_ERROR, STR_WRONG_CURRENT_PASSWORD}, SETUP_ACTION::RetryPassword);
}

void OnPasswordCancel() {
  ClosePasswordDialog();
}
