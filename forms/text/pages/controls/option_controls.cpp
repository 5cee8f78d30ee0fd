#include "forms/text/pages/controls/option_controls.h"

#include <algorithm>

#include "engine/legacy/legacy_order.h"
#include "engine/support/strings.h"
#include "engine/text_screen/colour_codes.h"
#include "engine/text_screen/console_text.h"
#include "engine/variables/edited_order.h"
#include "engine/variables/variable_cache.h"
#include "forms/browser/callbacks.h"
#include "forms/ifr/opcodes.h"
#include "forms/storage/question_value.h"
#include "forms/storage/special_controls.h"

namespace {

bool IsOrderVariable(UINT32 Index) {
  return Index == kBootOrderVariableIndex || Index == kDriverOrderVariableIndex || Index == kLegacyOrderVariableIndex;
}

// The entry whose choice moves the slot's own one place. Disabled entries stay at the end.
std::optional<UINT16> GetAdjacentOrderEntry(const SETUP_CONTROL_RECORD& Control, bool Up) {
  const OptionOrder Order = ParseOrder(CopyCachedVariable(Control.VariableIndex).Span());
  const UINT16 Placeholder =
      Control.VariableIndex == kBootOrderVariableIndex ? gBootOptionPlaceholder : gDriverOptionPlaceholder;
  const UINTN Slot = Control.VariableOffset / sizeof(UINT16);
  const UINTN Neighbour = Up ? Less(Slot, 1) : Slot + 1;
  if (std::max(Slot, Neighbour) >= Order.size() || Order[Slot] == Placeholder || Order[Neighbour] == Placeholder)
    return std::nullopt;
  return Order[Neighbour];
}

}  // namespace

UINTN OptionControl::GetControlHeight() {
  if (!mList)
    ReloadOptions();
  return TwoColumnControl::GetControlHeight();
}

EFI_STATUS OptionControl::Draw() {
  if (mList)
    return mList->Draw();
  ReloadOptions();
  return TwoColumnControl::Draw();
}

void OptionControl::CancelEdit() {
  mList.reset();
  mEditing = false;
}

std::u16string OptionControl::OptionText(UINTN Index) const {
  return Index < OptionCount() ? GetConsoleText(mOptions.HiiHandle, mOptions.Options[Index].Text) : u"";
}

void OptionControl::FillList() {
  std::vector<LIST_BOX_ITEM> Items;
  for (UINTN Index = 0; Index < OptionCount(); ++Index)
    Items.push_back({OptionText(Index)});
  mList->SetItems(std::move(Items));
  mList->Select(mCurrent);
}

EFI_STATUS OptionControl::Activate() {
  ReloadOptions();
  mList = std::make_unique<ListBoxObject>(std::u16string(TextView(StripColourCodes(Prompt().c_str()).get())));
  mEditing = true;
  FillList();
  return Draw();
}

EFI_STATUS OptionControl::HandleInput(const ACTION& Action) {
  if (!mList)
    return TwoColumnControl::HandleInput(Action);
  mList->HandleAction(Action);
  if (const POPUP_STATE State = mList->State(); State != POPUP_STATE::Open) {
    const UINTN Selection = mList->Selection();
    CancelEdit();
    OnListClosed(State, Selection);
  }
  return EFI_SUCCESS;
}

std::optional<UINTN> OneOfControl::FindOption(UINT64 Value) const {
  for (UINTN Index = 0; Index < OptionCount(); ++Index) {
    if (mOptions.Options[Index].Value == Value)
      return Index;
  }
  return std::nullopt;
}

void OneOfControl::ReloadOptions() {
  OptionControl::ReloadOptions();
  FindCurrentOneOfItem();
}

void OneOfControl::FindCurrentOneOfItem() {
  mCurrent = FindOption(GetQuestionNumber(mRecord).value_or(0)).value_or(0);
}

void OneOfControl::SelectCurrentOneOfOption() {
  const std::optional<UINT64> Cached = GetQuestionNumber(mRecord);
  // The options of a repeated row only stand in for the real ones.
  if (!Cached || FindOption(*Cached) || OptionCount() == 0 || IsOrderVariable(mRecord.VariableIndex) ||
      GetConditionVariable(mRecord) == kRepeatedControl)
    return;

  const auto& Options = mOptions.Options;
  const auto Smallest = std::min_element(
      Options.begin(), Options.end(), [](const auto& First, const auto& Second) { return First.Value < Second.Value; });
  mCurrent = Smallest - Options.begin();
  const UINTN Width = std::min(GetQuestionWidth(mRecord), sizeof(UINT64));
  if (UINT64 Default = 0;
      !EFI_ERROR(GetCachedValue(mRecord.VariableIndex, mRecord.VariableOffset, Width, &Default, true)))
    mCurrent = FindOption(Default).value_or(mCurrent);
  SetQuestionNumber(mRecord, Options[mCurrent].Value);
}

void OneOfControl::Paint() {
  SelectCurrentOneOfOption();
  TwoColumnControl::Paint();
}

void OneOfControl::StepBootOrderOption(bool Up) {
  const std::optional<UINT16> Entry = mRecord.VariableIndex == kLegacyOrderVariableIndex
                                          ? GetAdjacentBbsPriority(mRecord, Up)
                                          : GetAdjacentOrderEntry(mRecord, Up);
  if (Entry)
    RunCallback({.Value = BytesOf(*Entry)});
}

EFI_STATUS OneOfControl::HandleInput(const ACTION& Action) {
  const KeyAction Code = Action.KeyCode();
  if (mList || (Code != KeyAction::Plus && Code != KeyAction::Minus))
    return OptionControl::HandleInput(Action);
  ReloadOptions();
  if (IsOrderVariable(mRecord.VariableIndex))
    StepBootOrderOption(Code == KeyAction::Plus);
  else if (const UINTN Count = OptionCount(); Count != 0)
    StoreOneOfSelection((mCurrent + (Code == KeyAction::Plus ? 1 : Count - 1)) % Count);
  return EFI_SUCCESS;
}

void OneOfControl::OnListClosed(POPUP_STATE State, UINTN Selection) {
  if (State == POPUP_STATE::Confirmed && Selection != mCurrent)
    StoreOneOfSelection(Selection);
}

// The option becomes current when the value is read again, so a driver that refuses it leaves the old one shown.
void OneOfControl::StoreOneOfSelection(UINTN Index) {
  ReportNumber(mOptions.Options[Index].Value);
}

std::u16string OrderedListControl::ValueText() const {
  std::u16string Rows;
  for (UINTN Index = 0; Index < OptionCount(); ++Index)
    Rows += (Index == 0 ? u"[" : u"\n[") + ShortenText(OptionText(Index), Less(ValueWidth(), 2)) + u']';
  return Rows;
}

void OrderedListControl::ReloadOptions() {
  OptionControl::ReloadOptions();
  SortOrderedListItems();
}

void OrderedListControl::SortOrderedListItems() {
  const std::vector<UINT8> Stored = GetQuestionBytes(mRecord);
  const UINTN Width = GetFirstOptionWidth(mRecord);
  auto Unsorted = mOptions.Options.begin();
  for (UINTN Offset = 0; Offset + Width <= Stored.size(); Offset += Width) {
    const UINT64 Value = NumberFromBytes(ByteSpan(Stored).subspan(Offset, Width));
    const auto Found = std::find_if(Unsorted, mOptions.Options.end(),
                                    [&](const QUESTION_OPTION& Option) { return Option.Value == Value; });
    if (Found != mOptions.Options.end())
      std::iter_swap(Unsorted++, Found);
  }
}

KeyAction OrderedListControl::Drag(const ACTION& Action) {
  const TEXT_RECT& List = mList->Rect();
  if (!TEXT_RECT{List.Column, Less(List.Row, 1), List.Width, List.Height + 2}.Contains(Action.Click))
    return KeyAction::None;
  const UINTN Row = mList->SelectionRow();
  mDragging = Action.Code() == KeyAction::PointerDrag && (mDragging || Action.Click.Row == Row);
  if (!mDragging || Action.Click.Row == Row)
    return KeyAction::None;
  return Action.Click.Row < Row ? KeyAction::Plus : KeyAction::Minus;
}

void OrderedListControl::MoveOrderedListItem(bool Up) {
  const UINTN From = mList->Selection();
  if (Up ? From == 0 : From + 1 >= OptionCount())
    return;
  mCurrent = Up ? From - 1 : From + 1;
  std::swap(mOptions.Options[From], mOptions.Options[mCurrent]);
  FillList();
}

EFI_STATUS OrderedListControl::HandleInput(const ACTION& Action) {
  if (mList) {
    const KeyAction Code = Action.IsClick() ? Drag(Action) : Action.Code();
    if (Code == KeyAction::Plus || Code == KeyAction::Minus)
      MoveOrderedListItem(Code == KeyAction::Plus);
  }
  return OptionControl::HandleInput(Action);
}

void OrderedListControl::OnListClosed(POPUP_STATE, UINTN Selection) {
  mCurrent = Selection;
  mDragging = false;
  StoreOrderedListValue();
}

void OrderedListControl::StoreOrderedListValue() {
  const bool IsOrder = IsOrderVariable(mRecord.VariableIndex);
  std::vector<UINT8> Bytes;
  for (const QUESTION_OPTION& Option : mOptions.Options) {
    const ByteSpan Value = BytesOf(Option.Value).first(IsOrder ? sizeof(UINT16) : GetFirstOptionWidth(mRecord));
    Bytes.insert(Bytes.end(), Value.begin(), Value.end());
  }
  if (!IsOrder)
    Bytes.resize(GetQuestionWidth(mRecord));
  gOrderedListItemCount = static_cast<UINT16>(OptionCount());
  ReportChange({.Value = Bytes});
  gOrderedListItemCount = 0;
}
