#include "forms/text/pages/controls/control_types.h"

#include "forms/text/pages/control_callbacks.h"
#include "forms/text/pages/controls/button_controls.h"
#include "forms/text/pages/controls/date_time_controls.h"
#include "forms/text/pages/controls/numeric_control.h"
#include "forms/text/pages/controls/option_controls.h"
#include "forms/text/pages/controls/string_controls.h"
#include "forms/text/pages/controls/tab_strip_control.h"
#include "forms/text/pages/controls/text_controls.h"

namespace {

constinit CONTROL_TYPE_ENTRY gControlTypeTable[] = {
    {CONTROL_KIND::TabStrip, CreateControlOf<TabStripControl>, OnTabSelected},
    {CONTROL_KIND::Submenu, CreateControlOf<SubmenuControl>, OnSubmenuSelected},
    {CONTROL_KIND::Label, CreateControlOf<LabelControl>},
    {CONTROL_KIND::Text, CreateControlOf<TextControl>},
    {CONTROL_KIND::String, CreateControlOf<StringControl>, OnQuestionValueChanged},
    {CONTROL_KIND::Date, CreateControlOf<DateControl>},
    {CONTROL_KIND::Time, CreateControlOf<TimeControl>},
    {CONTROL_KIND::OneOf, CreateControlOf<OneOfControl>, OnQuestionValueChanged},
    {CONTROL_KIND::Checkbox, CreateControlOf<OneOfControl>, OnQuestionValueChanged},
    {CONTROL_KIND::Subtitle, CreateControlOf<MemoControl>},
    {CONTROL_KIND::Numeric, CreateControlOf<NumericControl>, OnQuestionValueChanged},
    {CONTROL_KIND::OrderedList, CreateControlOf<OrderedListControl>, OnQuestionValueChanged},
    {CONTROL_KIND::Password, CreateControlOf<PasswordControl>, OnPasswordValueChanged},
    {CONTROL_KIND::Action, CreateControlOf<ActionControl>},
    {CONTROL_KIND::ResetButton, CreateControlOf<ResetButtonControl>},
};

}  // namespace

CONTROL_TYPE_ENTRY* FindControlType(CONTROL_KIND Kind) {
  for (CONTROL_TYPE_ENTRY& Type : gControlTypeTable) {
    if (Type.Kind == Kind)
      return &Type;
  }
  return nullptr;
}

std::unique_ptr<PageControl> CreatePageControl(const SETUP_CONTROL_RECORD& Record) {
  const CONTROL_TYPE_ENTRY* Type = FindControlType(Record.Kind);
  if (Type == nullptr)
    return nullptr;
  std::unique_ptr<PageControl> Control = Type->Create(Record);
  Control->SetCallback(Type->Callback);
  return Control;
}
