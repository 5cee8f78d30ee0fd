/*
 * Turns one question of a form page into a row of widgets. MapControlToItem chooses the row's
 * shape by the control's kind, and AddSettingRow appends the row, its prompt, any memory read-outs
 * and its value part, then starts its refresh. The parts do not hold the question themselves:
 * their sources and their commit handler find it through the parent row. Focus events on the row
 * keep the help line and the page's remembered focus up to date.
 */
#include "gsetup/advanced/setting_rows.h"

#include "engine/support/hii_strings.h"
#include "gsetup/advanced/advanced_frame.h"
#include "gsetup/advanced/navigation.h"
#include "gsetup/advanced/page_refresh.h"
#include "gsetup/bridge/widget_bridge.h"
#include "gsetup/layouts/form_page_layout.h"
#include "gsetup/questions/question_content.h"
#include "gsetup/questions/question_events.h"
#include "gsetup/questions/special_controls.h"
#include "gsetup/readouts/dram_readouts.h"

namespace {

using Layout = FormPageLayout;

// Forms of the board's main form set that are laid out specially.
constexpr UINT16 kReadoutFormIds[] = {10009, 10393};
constexpr UINT16 kTextTableFormId = 10075;

constexpr std::u16string_view kRulePrompt = u":--:";
// Levels 0 to 3 name the last read-out column to show. A higher level stands for one single
// read-out.
constexpr UINT8 kLastReadoutColumn = 3;

struct ROW_PART {
  ITEM_WIDGET_KIND Kind = ITEM_WIDGET_KIND::NoWidget;
  NodeId Key = 0;
};

struct ROW_SHAPE {
  NodeId RowKey = 0;  // 0: no row
  ROW_PART Prompt = {};
  // A key of 0 means that the row has no value part.
  ROW_PART Value = {};
};

ROW_SHAPE MapTextToItem(const SETUP_CONTROL_RECORD& Control) {
  // A text with exactly this prompt becomes a separator line, whatever form it is on, so this test
  // comes before the one for the table form.
  if (GetQuestionPrompt(Control) == kRulePrompt)
    return {Layout::InfoRow, {Layout::Separator, Layout::Rule}};
  if (IsMainSetForm(Control.PageIndex, kTextTableFormId))
    return {
        Layout::InfoRow, {Layout::StaticText, Layout::NarrowTextPrompt}, {Layout::StaticText, Layout::WideTextValue}};
  return {Layout::InfoRow, {Layout::StaticText, Layout::TextPrompt}, {Layout::StaticText, Layout::TextValue}};
}

ROW_SHAPE MapControlToItem(const SETUP_CONTROL_RECORD& Control) {
  constexpr ROW_PART kPrompt = {Layout::StaticText, Layout::Prompt};
  constexpr ROW_PART kTextPrompt = {Layout::StaticText, Layout::TextPrompt};
  using enum CONTROL_KIND;
  switch (Control.Kind) {
    case Submenu:
    case SecondSubmenu: return {Layout::GotoRow, {Layout::Button, Layout::GotoPrompt}};
    case Password:
    case Action: return {Layout::Row, {Layout::Button, Layout::ButtonPrompt}};
    case Subtitle: {
      const bool InTable = IsMainSetForm(Control.PageIndex, kTextTableFormId);
      return {Layout::InfoRow, {Layout::StaticText, InTable ? Layout::WideSubtitle : Layout::Subtitle}};
    }
    case Text: return MapTextToItem(Control);
    case Date: return {Layout::ClockRow, kPrompt, {Layout::DateEditor, Layout::ClockValue}};
    case Time: return {Layout::ClockRow, kPrompt, {Layout::TimeEditor, Layout::ClockValue}};
    case OneOf: return {Layout::Row, kPrompt, {Layout::PopupSelect, Layout::OneOfValue}};
    case Checkbox:
    case BoardCheckbox: return {Layout::Row, kPrompt, {Layout::CheckBox, Layout::SwitchValue}};
    case Numeric: return {Layout::Row, kPrompt, {Layout::EditBox, Layout::NumberValue}};
    case String: return {Layout::Row, kPrompt, {Layout::EditBox, Layout::StringValue}};
    case Label:
    case OrderedList:
    case ResetButton: return {Layout::InfoRow, kTextPrompt};
    // The empty shape has row key 0, which makes HasSettingRow false and AddSettingRow return
    // null.
    default: return {};
  }
}

// Valid only for direct children of a question row whose Control is set, since neither pointer is
// tested.
const SETUP_CONTROL_RECORD& ControlOf(const ITEM_NODE& Part) {
  return *Part.Parent->Definition.Control;
}

ITEM_CONTENT GetPromptContent(const ITEM_NODE& Prompt) {
  // Here the argument is the Number that AddSettingRow was given.
  return TextContent(GetQuestionPrompt(ControlOf(Prompt), Prompt.Definition.Data.Argument));
}

ITEM_CONTENT GetValueContent(const ITEM_NODE& Value) {
  return GetQuestionContent(ControlOf(Value));
}

ITEM_CONTENT GetReadoutContent(const ITEM_NODE& Readout) {
  // Here the argument is a column from 0 to 3, or the level itself for a single read-out.
  const std::u16string Text = FormatDramReadout(ControlOf(Readout).Prompt, Readout.Definition.Data.Argument);
  return {ValueStyle::Opaque, ItemValue::Text(Text)};
}

// AddPart sets this on each part, so a button prompt and a value editor both end in
// CommitQuestion.
void OnPartCommitted(ITEM_NODE& Part, const ItemValue& Value) {
  CommitQuestion(ControlOf(Part), Value);
}

// Only Enter commits a string, and a text left standing without it would pass for the value.
void DropUncommittedText(ITEM_NODE& Row) {
  if (ITEM_NODE* EditBox = FindNodeByKey(Row, Layout::StringValue)) {
    // Emptied before the refresh, so that the question's own text is set again even though the
    // question has not changed.
    EditBox->Definition.Shown.reset();
    RefreshSubtree(*EditBox);
  }
}

void OnSettingRowEvent(ITEM_NODE& Row, const ItemValue& Gained) {
  // Zero means that the row has lost the focus: unfinished text is dropped and the help line
  // cleared.
  if (!Gained.AsNumber()) {
    DropUncommittedText(Row);
    return SetHelpLine({});
  }
  // The row's parent is the list and the list's parent is the page, which remembers this row for
  // when the focus returns to it.
  Row.Parent->Parent->LastFocus = &Row;
  SetHelpLine(GetQuestionHelp(*Row.Definition.Control));
}

ITEM_NODE& AddPart(ITEM_NODE& Row, ROW_PART Part, ItemSource Source, UINTN Argument = 0) {
  return AppendChildNode(Row,
                         {.Kind = Part.Kind,
                          .Key = Part.Key,
                          .Subtype = ITEM_SUBTYPE::QuestionPart,
                          .Source = Source,
                          .Handler = OnPartCommitted,
                          .Argument = Argument},
                         Layout::kStyle);
}

// No value means a row without read-outs. Only one-of and string questions on the forms in
// kReadoutFormIds are considered, and for those IsDramReadout decides by the prompt.
std::optional<UINT8> GetReadoutLevel(const SETUP_CONTROL_RECORD& Control) {
  if (Control.Kind != CONTROL_KIND::OneOf && Control.Kind != CONTROL_KIND::String)
    return std::nullopt;
  for (const UINT16 FormId : kReadoutFormIds) {
    if (IsMainSetForm(Control.PageIndex, FormId))
      return IsDramReadout(Control.Prompt);
  }
  return std::nullopt;
}

// The read-outs take their room from the prompt, so that the values stay in one column.
void SetPromptIconLevel(ITEM_NODE& Prompt, UINT8 Level) {
  // Level 1 covers columns 0 and 1, so the prompt gives up two read-out widths. Level 4 gives up a
  // single-read-out width instead.
  const int Width = Level > kLastReadoutColumn ? Layout::kSingleReadoutWidth : (Level + 1) * Layout::kReadoutWidth;
  Prompt.SetProperty({PropertyId::Width, Layout::kPromptWidth - Width});
}

void AddReadouts(ITEM_NODE& Row, ITEM_NODE& Prompt, UINT8 Level) {
  SetPromptIconLevel(Prompt, Level);
  if (Level > kLastReadoutColumn) {
    AddPart(Row, {Layout::TitledPicture, Layout::SingleReadout}, GetReadoutContent, Level);
  } else {
    // Level 2 adds columns 0, 1 and 2. Their keys count up from FirstReadout, so the layout must
    // keep the keys of the four columns consecutive.
    for (UINT8 Column = 0; Column <= Level; ++Column)
      AddPart(Row, {Layout::TitledPicture, Layout::FirstReadout + NodeId{Column}}, GetReadoutContent, Column);
  }
}

}  // namespace

// Asks the same mapping that AddSettingRow uses, so the two agree on which controls get a row.
bool HasSettingRow(const SETUP_CONTROL_RECORD& Control) {
  return MapControlToItem(Control).RowKey != 0;
}

ITEM_NODE* AddSettingRow(ITEM_NODE& List, SETUP_CONTROL_RECORD& Control, UINT16 Number) {
  const ROW_SHAPE Shape = MapControlToItem(Control);
  // Returns before anything is appended, so the list is unchanged for a control without a row.
  if (Shape.RowKey == 0)
    return nullptr;

  ITEM_NODE& Row = AppendChildNode(List,
                                   {.Kind = Layout::SettingRow,
                                    .Key = Shape.RowKey,
                                    .Subtype = ITEM_SUBTYPE::QuestionRow,
                                    .On = {.Focus = OnSettingRowEvent}},
                                   Layout::kStyle);
  // The row keeps the record's address, so the record must outlive the row. It is set before any
  // part is added, because the parts' sources look the question up here.
  Row.Definition.Control = &Control;
  if (Control.IsSubmenu())
    AddPart(Row, {Layout::Picture, Layout::GotoArrow}, nullptr);

  // A separator draws no text and so gets no source.
  ITEM_NODE& Prompt =
      AddPart(Row, Shape.Prompt, Shape.Prompt.Kind == Layout::Separator ? nullptr : GetPromptContent, Number);
  if (const std::optional<UINT8> Level = GetReadoutLevel(Control))
    AddReadouts(Row, Prompt, *Level);
  if (Shape.Value.Key != 0)
    AddPart(Row, Shape.Value, GetValueContent);
  // Comes after the parts, because it goes through the row's children to start the countdowns of
  // the read-out pictures; one added later would not be polled.
  ScheduleRowRefresh(Row);
  return &Row;
}
