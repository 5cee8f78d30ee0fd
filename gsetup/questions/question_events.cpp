#include "gsetup/questions/question_events.h"

#include "engine/variables/storage_lock.h"
#include "engine/variables/variable_index.h"
#include "forms/actions/load_options.h"
#include "forms/actions/setup_actions.h"
#include "forms/browser/callbacks.h"
#include "forms/ifr/opcodes.h"
#include "forms/storage/config_routing.h"
#include "forms/storage/options.h"
#include "forms/storage/question_value.h"
#include "gsetup/advanced/navigation.h"
#include "gsetup/bridge/widget_bridge.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/popups/password_dialog.h"
#include "gsetup/questions/goto_actions.h"
#include "gsetup/session/language.h"
#include "string_ids.h"
#include "toolkit/application.h"

namespace {

// A driver that refuses leaves the saved old value in the cache.
EFI_STATUS OfferToDriver(const SETUP_CONTROL_RECORD& Control) {
  return Control.IsInteractive() ? RunQuestionCallback(Control, EngineAction::Changing) : EFI_SUCCESS;
}

bool ChangeValue(const SETUP_CONTROL_RECORD& Control, ByteSpan Value) {
  if (RefuseLockedChange(Control))
    return false;
  SaveCallbackOldValue(&Control);
  if (EFI_ERROR(SetQuestionBytes(Control, Value)) || EFI_ERROR(OfferToDriver(Control)))
    return false;
  if (Control.Has(kControlResetRequired))
    gResetRequired = true;
  return true;
}

void ChooseOption(const SETUP_CONTROL_RECORD& Control, UINTN Index) {
  const QUESTION_OPTIONS List = GetOptionList(Control);
  if (Index >= List.Options.size())
    return;
  const UINT64 Value = List.Options[Index].Value;
  if (!ChangeValue(Control, BytesOf(Value)))
    return;

  // The first option of a question that deletes is its resting text.
  if (Control.VariableIndex == kLanguageVariableIndex)
    AdoptCachedLanguage();
  else if (Control.VariableIndex == kDeleteBootOptionVariableIndex && Index != 0)
    DeleteBootOption(static_cast<UINT16>(Value));
  else if (Control.VariableIndex == kDeleteDriverOptionVariableIndex && Index != 0)
    DeleteDriverOption(static_cast<UINT16>(Value));
  else
    return;
  gPendingPageSwitch = true;
}

// The open editor pauses the page's refresh, so the rest of its value is the clock as it stood then: only the three
// fields that it edits are taken, and the others are read afresh.
void ChangeDateTime(const SETUP_CONTROL_RECORD& Control, const EFI_TIME& Edited) {
  EFI_TIME Time = Edited;
  if (EFI_TIME Now{}; !EFI_ERROR(ReadDateTimeQuestion(Control, Now))) {
    Time = Now;
    if (Control.Kind == CONTROL_KIND::Date) {
      Time.Year = Edited.Year;
      Time.Month = Edited.Month;
      Time.Day = Edited.Day;
    } else {
      Time.Hour = Edited.Hour;
      Time.Minute = Edited.Minute;
      Time.Second = Edited.Second;
    }
  }
  SaveCallbackOldValue(&Control);
  if (!EFI_ERROR(WriteDateTimeQuestion(Control, Time)) && GetDateTimeStorage(Control.Opcode) == EFI_QF_STORAGE_NORMAL)
    OfferToDriver(Control);
}

void FollowGoto(SETUP_CONTROL_RECORD& Control) {
  const bool Handled = RunGotoAction(Control);
  if (Control.TargetPage == kNoPage || (Handled && !Control.IsInteractive()))
    return;
  SaveCallbackOldValue(nullptr);
  const UINTN PageBefore = GetShownPageIndex();
  const EFI_STATUS Status = OfferToDriver(Control);
  // A driver that asked to leave the form has had its way.
  if (GetShownPageIndex() == PageBefore && (!EFI_ERROR(Status) || Status == EFI_INVALID_PARAMETER))
    OpenPageByIndex(Control.TargetPage);
}

void RunAction(const SETUP_CONTROL_RECORD& Control) {
  RouteActionConfig(Control);
  SaveCallbackOldValue(nullptr);
  OfferToDriver(Control);
}

// Any row of the page may depend on the value, through its condition or its options.
void RefreshAfterChange() {
  if (ITEM_NODE* Page = GetCurrentPageNode())
    RefreshSubtree(*Page);
}

}  // namespace

bool RefuseLockedChange(const SETUP_CONTROL_RECORD& Control) {
  // No save could write the change, so it is not taken.
  if (!IsVariableLocked(Control.VariableIndex))
    return false;
  MessageBoxIds(STR_WARNING, STR_LOCKED_UNTIL_RESTART);
  return true;
}

void CommitQuestion(SETUP_CONTROL_RECORD Control, const ItemValue& Value) {
  switch (Control.Kind) {
    case CONTROL_KIND::Submenu:
    case CONTROL_KIND::SecondSubmenu: FollowGoto(Control); break;
    case CONTROL_KIND::Action: RunAction(Control); break;
    case CONTROL_KIND::Password: OpenPasswordDialog(Control); break;
    case CONTROL_KIND::OneOf: ChooseOption(Control, Value.AsNumber()); break;
    case CONTROL_KIND::String: ChangeValue(Control, BytesOfElements(Value.AsText())); break;
    case CONTROL_KIND::Checkbox:
    case CONTROL_KIND::BoardCheckbox:
    case CONTROL_KIND::Numeric: ChangeValue(Control, BytesOf(Value.AsNumber())); break;
    case CONTROL_KIND::Date:
    case CONTROL_KIND::Time:
      if (Value.HasValue())
        ChangeDateTime(Control, Value.AsTime());
      break;
    default: break;
  }
  RefreshAfterChange();
}
