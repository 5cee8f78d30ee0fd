#include "forms/text/pages/control_callbacks.h"

#include "engine/password/drive_password.h"
#include "engine/password/password.h"
#include "engine/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "forms/browser/page_history.h"
#include "forms/tables/tables.h"
#include "forms/text/pages/application_object.h"

namespace {

void NoteResetRequired(const SETUP_CONTROL_RECORD& Control) {
  if (Control.Has(kControlResetRequired))
    gResetRequired = true;
}

}  // namespace

void OnQuestionValueChanged(const SETUP_CONTROL_RECORD& Control, const CONTROL_CALLBACK_DATA& Data) {
  if (Control.VariableIndex >= gVariableTable.size())
    return;
  SetCachedValue(Control.VariableIndex, Control.VariableOffset, Data.Value.size(), Data.Value.data());
  if (Control.VariableIndex == kLanguageVariableIndex)
    SetCachedValueQuiet(Control.VariableIndex, Control.VariableOffset, Data.Value.size(), Data.Value.data());
  NoteResetRequired(Control);
}

void OnPasswordValueChanged(const SETUP_CONTROL_RECORD& Control, const CONTROL_CALLBACK_DATA& Data) {
  if (Control.VariableIndex >= gVariableTable.size())
    return;
  if (!EFI_ERROR(StorePassword(Control, Data.Password)))
    NoteResetRequired(Control);
  RefreshSelectedDriveStatus();
}

void OnSubmenuSelected(const SETUP_CONTROL_RECORD& Control, const CONTROL_CALLBACK_DATA& Data) {
  ApplicationObject* Application = ApplicationObject::Running();
  if (Application != nullptr && Application->ShowPage(Data.Page) && Control.TargetQuestionId != 0)
    Application->CurrentPage()->MainFrame().FocusQuestion(Control.TargetQuestionId);
}

void OnTabSelected(const SETUP_CONTROL_RECORD&, const CONTROL_CALLBACK_DATA& Data) {
  if (ApplicationObject* Application = ApplicationObject::Running()) {
    ResetPageHistory();
    Application->ShowPage(Data.Page);
  }
}
