#include "toolkit/widgets/popup_select.h"

#include <algorithm>
#include <limits>

#include "toolkit/application.h"
#include "toolkit/core/scale.h"
#include "toolkit/input/focus.h"
#include "toolkit/input/input_manager.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/list_box.h"
#include "toolkit/widgets/option_tags.h"

namespace {

constexpr int kListGap = 2;
constexpr int kMarginsBesideButton = 3;

CElement* ControlledAncestor(const CElement* Element) {
  CElement* Ancestor = Element ? Element->GetParent() : nullptr;
  while (Ancestor && !Ancestor->GetController())
    Ancestor = Ancestor->GetParent();
  return Ancestor;
}

}  // namespace

CPopupSelect::CPopupSelect(CElement* Parent)
    : CLabelWidget(Parent, TextAlignment::Centre), mButton(new CButton(mInner)), mList(new CListBox(GetElement())) {
  mInner->SetClipChildren(false);
  mBorderColour = raster::kWhite;
  SetBoxDrawn(true);

  mLabel->SetWrapMode(WrapMode::OneLineAtCharacter);

  mButton->SetItemId(this);
  mButton->SetCallback(OnButtonEvent);
  mList->SetItemId(this);
  mList->SetCallback(OnListEvent);
  ShowList(false);
}

CPopupSelect::~CPopupSelect() {
  if (mOpen)
    gTransitionIdle = true;
}

void CPopupSelect::ApplyProperties(PropertyList Properties) {
  CLabelWidget::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties)
    ApplyOwnProperty(Property);

  // The list is a box like the one that it drops from, but its fill must hide the rows beneath.
  const LOOK_STYLE& Normal = mLooks[Look::Normal];
  const PROPERTY_ITEM Box[] = {
      {PropertyId::CornerRadius, mCornerRadius},
      {PropertyId::BoxInset, mInset},
      {PropertyId::BorderNormal, Normal.Border},
      {PropertyId::FillNormal, raster::AlphaOf(Normal.Fill) == raster::kOpaque ? Normal.Fill : raster::kBlack}};
  mList->ApplyProperties(Box);
  mList->RefreshColours();

  ApplyFont(*mLabel);
  mList->SetFont(mTypeface, mFontSize);
  mList->Style(Look::Grayed).Text = mLooks[Look::Grayed].Text;
  for (const Look Which : kAllLooks)
    mButton->Style(Which).Image = mLooks[Which].Image;
  ApplyBackground(LabelElement(), mLooks[Look::Normal].Background);
  PlaceParts();
}

void CPopupSelect::ApplyOwnProperty(const PROPERTY_ITEM& Property) {
  using enum PropertyId;
  switch (Property.Id) {
    case TextAlign: mLabel->SetVerticalAlignment(Property.As<TextAlignment>()); break;
    case TextX: LabelElement().SetX(Property.Int()); break;
    case TextRightInset: mLabel->SetRightInset(Property.Int()); break;
    case MayOpenUpward: mMayOpenUpward = Property.Flag(); break;
    case DropButtonHeight: mButton->GetElement()->SetHeight(Property.Int()); break;
    case DropButtonWidth: mButton->GetElement()->SetWidth(Property.Int()); break;
    default: mList->ApplyRowProperty(Property);
  }
}

void CPopupSelect::PlaceParts() {
  const CElement& Element = *GetElement();
  CElement& Button = *mButton->GetElement();
  const int Gap = kMarginsBesideButton * Element.GetHMargin();
  const int ButtonX = Element.GetWidth() - Gap - Button.GetWidth();
  // The text stops short of the button, wherever it starts.
  LabelElement().SetWidth(std::max(ButtonX - Gap - LabelElement().GetX(), 0));
  Button.SetPosition(ButtonX, (Element.GetHeight() - Button.GetHeight()) / 2 - Element.GetVMargin());
  mList->GetElement()->SetWidth(Element.GetWidth());
  // A long text is shortened to the width that it has now.
  if (mValue.HasValue())
    ShowSelectedOption();
}

void CPopupSelect::SetItemData(ItemData Data) {
  mList->SetItemData(std::move(Data));
}

void CPopupSelect::SetValueStyle(ValueStyle Style) {
  CLabelWidget::SetValueStyle(Style);
  mList->SetValueStyle(Style);
}

void CPopupSelect::SetText(ItemValue Value) {
  mList->SetText(Value);
  CLabelWidget::SetText(std::move(Value));
  ShowSelectedOption();
}

void CPopupSelect::ShowSelectedOption() {
  const OPTION_LIST* List = mList->GetOptions();
  const size_t Index = mValueStyle == ValueStyle::OneOf ? mList->GetSelectedIndex() : 0;
  if (List && Index < List->Options.size())
    ShowOption(*List, Index);
}

void CPopupSelect::ShowOption(const OPTION_LIST& List, size_t Index) {
  std::u16string_view Text = List.Title ? *List.Title : List.Options[Index];
  const auto DisplayTag = FindDisplayTag(List);
  mReadOut = DisplayTag && DisplayTag->Active;
  mTagTextColour = mTagFillColour = 0;
  if (mReadOut) {
    Text = DisplayTag->Text;
    mTagTextColour = DisplayTag->Colour;
  } else if (const auto Tag = ParseColourTag(List.Options[Index])) {
    Text = Tag->Text;
    mTagTextColour = Tag->TextColour;
    mTagFillColour = Tag->FillColour;
  }
  mLabel->SetShortenedText(Text, 1);
  CentreLabel();
  ShowDecorations();
  RefreshColours();
}

void CPopupSelect::ShowDecorations() {
  GetElement()->SetShadowOn(!mReadOut);
  GetElement()->SetBorderOn(!mReadOut);
  mButton->SetState(mReadOut ? WidgetState::Hidden : GetState());
}

void CPopupSelect::SetState(WidgetState State) {
  if (State != WidgetState::Normal)
    CloseList();
  CLabelWidget::SetState(State);
  ShowDecorations();
}

// A look counts only when it has a text colour.
Look CPopupSelect::ShownLook() const {
  if (CurrentLook() == Look::Grayed && mLooks[Look::Grayed].Text)
    return Look::Grayed;
  if (mHovered && mLooks[Look::Hover].Text)
    return mFocused ? Look::HoverFocused : Look::Hover;
  return mFocused && mLooks[Look::Focused].Text ? Look::Focused : Look::Normal;
}

void CPopupSelect::RefreshColours() {
  const Look Which = ShownLook();
  LOOK_STYLE Style = mLooks[Which];
  if (Style.Text == 0)
    Style.Text = mLooks[Look::Hover].Text;
  // Not left as it is: that could be the fill of an earlier option's tag.
  if (Style.Fill == 0)
    Style.Fill = mLooks[Which == Look::HoverFocused ? Look::Hover : Look::Normal].Fill;
  if (mTagTextColour && Which != Look::Grayed)
    Style.Text = mTagTextColour;
  if (mTagFillColour && Which != Look::Grayed && Which != Look::Hover)
    Style.Fill = mTagFillColour;

  ApplyTextColour(LabelElement(), Style.Text);
  SetBoxColours(Style.Border ? Style.Border : mBorderColour, Style.Fill);
}

void CPopupSelect::ShowList(bool On) {
  CElement& List = *mList->GetElement();
  mOpen = On;
  List.SetVisible(On);
  List.SetFocusable(On);
  List.SetHitTestable(On);
}

void CPopupSelect::OpenList() {
  // The list hangs out over the rows that follow, so the row and the box must be painted after them.
  if (CElement* Row = ControlledAncestor(GetElement()))
    Row->RaiseSelf();
  GetElement()->RaiseSelf();
  PlaceList();
  ShowList(true);
  mList->MarkSelectedRow();
  gTransitionIdle = false;
}

// Below the box, or above it where there is more room, and never taller than the room on its side: it scrolls instead.
void CPopupSelect::PlaceList() {
  const CElement& Box = *GetElement();
  CElement& List = *mList->GetElement();
  const CElement* Area = ControlledAncestor(ControlledAncestor(&Box));
  const raster::IntRect Room = (Area ? Area : Box.GetClipAncestor())->GetBounds();
  const int Gap = ScaleY(kListGap);
  const int Below = Room.Bottom - (Box.GetAbsY() + Box.GetHeight() + Gap);
  const int Above = Box.GetAbsY() - Gap - Room.Top;

  mList->SetMostHeight(std::numeric_limits<int>::max());
  const bool Upward = mMayOpenUpward && List.GetHeight() > Below && Above > Below;
  mList->SetMostHeight(std::max(Upward ? Above : Below, 0));
  List.SetPosition(0, Upward ? -List.GetHeight() - Gap : Box.GetHeight() + Gap);
}

void CPopupSelect::CloseList() {
  if (!mOpen)
    return;
  ShowList(false);
  CElement& Element = *GetElement();
  if (CElement* Parent = Element.GetParent(); Parent && Parent->GetLayoutObject())
    Parent->GetLayoutObject()->ApplyItemOrder(*Parent);
  Element.PostEventToAncestor(EventId::PopupClosed);
  Element.PostEventToAncestor(EventId::DropDownClosed);
  gTransitionIdle = true;
  GetInputManager().SwallowClicksAfterClose();
}

void CPopupSelect::OnButtonEvent(WidgetItemId Self, const WIDGET_EVENT& Event, ItemValue&, CWidget&) {
  auto& Popup = *static_cast<CPopupSelect*>(Self);
  if (Event.Code != WidgetEventCode::Commit)
    return;
  if (Popup.mOpen)
    return Popup.CloseList();
  const auto Guard = Popup.KeepAlive();
  SetFocusElement(Popup.GetElement());
  Popup.OpenList();
}

void CPopupSelect::OnListEvent(WidgetItemId Self, const WIDGET_EVENT& Event, ItemValue& Value, CWidget&) {
  auto& Popup = *static_cast<CPopupSelect*>(Self);
  const auto Guard = Popup.KeepAlive();
  Popup.CloseList();
  if (Event.Code == WidgetEventCode::Commit)
    Popup.Report(Event, Value);
}

void CPopupSelect::OnPressElsewhere(const POINTER_EVENT& Event) {
  if (Event.Target && !GetElement()->Contains(Event.Target))
    CloseList();
}

void CPopupSelect::OnClick(const POINTER_EVENT&) {
  if (mOpen)
    CloseList();
  else if (IsEnabled())
    OpenList();
}

bool CPopupSelect::OnKey(KeyAction Action) {
  if (mOpen && (Action == KeyAction::Left || Action == KeyAction::Right)) {
    CloseList();
    return true;
  }
  if (mOpen || (IsEnabled() && (Action == KeyAction::Plus || Action == KeyAction::Minus)))
    return mList->OnKey(Action);
  if (IsEnabled() && Action == KeyAction::Enter) {
    OpenList();
    return true;
  }
  return CLabelWidget::OnKey(Action);
}

void CPopupSelect::OnFocusLost() {
  CLabelWidget::OnFocusLost();
  CloseList();
}
