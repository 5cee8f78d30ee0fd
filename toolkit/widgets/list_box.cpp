#include "toolkit/widgets/list_box.h"

#include <algorithm>

#include "toolkit/containers/list_layout.h"
#include "toolkit/containers/scroll_bar.h"
#include "toolkit/widgets/option_tags.h"

namespace {

constexpr int kVerticalPadding = 2;  // within the box, above and below the rows together
constexpr int kThumbLane = 12;       // kept free of rows, which would cover the scroll bar's thumb
constexpr int kTextIndent = 8;
constexpr std::u16string_view kColumnGap = u"   ";  // wider than any blank between the words of one column

struct COLOUR_PROPERTIES {
  Look Which;
  PropertyId Text;
  PropertyId Background;
};

constexpr COLOUR_PROPERTIES kListColours[] = {
    {Look::Normal, PropertyId::ListTextColour, PropertyId::ListBackground},
    {Look::Focused, PropertyId::ListFocusedTextColour, PropertyId::ListFocusedBackground},
    {Look::Hover, PropertyId::ListHoverTextColour, PropertyId::ListHoverBackground},
};

constexpr COLOUR_PROPERTIES kRowColours[] = {
    {Look::Normal, PropertyId::RowTextColour, PropertyId::RowBackground},
    {Look::Focused, PropertyId::RowFocusedTextColour, PropertyId::RowFocusedBackground},
    {Look::Hover, PropertyId::RowHoverTextColour, PropertyId::RowHoverBackground},
    {Look::HoverFocused, PropertyId::RowHoverFocusedTextColour, PropertyId::RowHoverFocusedBackground},
};

void TakeColour(const PROPERTY_ITEM& Property, std::span<const COLOUR_PROPERTIES> Table, ByLook<LOOK_STYLE>& Looks) {
  for (const COLOUR_PROPERTIES& Ids : Table) {
    if (Property.Id == Ids.Text)
      Looks[Ids.Which].Text = Property.Colour();
    else if (Property.Id == Ids.Background)
      Looks[Ids.Which].Background = Property.Colour();
  }
}

// A row set out in columns by runs of blanks, such as a file's date, size and name, wraps its last column within
// that column. 0 for a row of one column.
size_t LastColumnStart(std::u16string_view Row) {
  const size_t Run = Row.rfind(kColumnGap);
  return Run == Row.npos ? 0 : Row.find_first_not_of(u' ', Run);
}

}  // namespace

CListBox::CListBox(CElement* Parent)
    : CWidget(Parent),
      mScrollBar(new CScrollBar(mInner, ListDirection::Vertical)),
      mContent(new CElement(mScrollBar->GetElement())) {
  mContent->SetAutoSizeHeight(true);
  mContent->SetLayoutObject(new CListLayout(ListDirection::Vertical));
  mScrollBar->Attach(mContent);

  mLooks[Look::Normal] = {.Text = raster::kWhite, .Border = raster::kWhite, .Fill = raster::kBlack};
  RefreshColours();
  SetBoxDrawn(true);
}

CElement& CListBox::View() const {
  return *mScrollBar->GetElement();
}

void CListBox::OnWidthChanged() {
  CWidget::OnWidthChanged();
  View().SetPosition(mInset, mInset);
  View().SetWidth(mInner->GetWidth() - 2 * mInset);
  mContent->SetWidth(View().GetWidth());
}

void CListBox::OnHeightChanged() {
  CWidget::OnHeightChanged();
  View().SetHeight(mInner->GetHeight() - 2 * mInset);
}

void CListBox::ApplyProperties(PropertyList Properties) {
  CWidget::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties) {
    if (Property.Id == PropertyId::FitToRows)
      mFitToRows = Property.Flag();
    else if (Property.Id == PropertyId::CloseOnOutsidePress)
      mCloseOnOutsidePress = Property.Flag();
    else
      ApplyRowProperty(Property);
  }
  RefreshColours();
}

// The box keeps one look; it is the rows that answer to the pointer and the focus. Without rows, the box's border shows
// the focus instead.
void CListBox::RefreshColours() {
  const LOOK_STYLE& Normal = mLooks[Look::Normal];
  const raster::Argb FocusBorder = mFocused && mRows.empty() ? mLooks[Look::Focused].Border : 0;
  SetBoxColours(FocusBorder != 0 ? FocusBorder : Normal.Border,
                Normal.Background != 0 ? Normal.Background : Normal.Fill);
}

void CListBox::ApplyRowProperty(const PROPERTY_ITEM& Property) {
  if (Property.Id == PropertyId::RowHeight)
    mRowHeight = Property.Int();
  TakeColour(Property, kListColours, mLooks);
  TakeColour(Property, kRowColours, mRowLooks);
}

void CListBox::SetItemData(ItemData Data) {
  CWidget::SetItemData(std::move(Data));
  LayOutRows();
}

void CListBox::LayOutRows() {
  const OPTION_LIST* List = GetOptions();
  // The option that carries a display tag is the last, and gets no row.
  MatchRowCount(List ? List->Options.size() - FindDisplayTag(*List).has_value() : 0);

  const bool MayScroll = !mFitToRows || mRows.size() > kMaxVisibleRows;
  FillRows(MayScroll);
  // Rows that wrap into many lines may need the scroll bar after all, and are then filled again beside it.
  if (!MayScroll && HeightOfRows() + 2 * mInset + kVerticalPadding > mMostHeight)
    FillRows(true);
  FitHeightToRows();
  ShowMark(mMarkShown);
  RevealMarkAtOnce();
}

void CListBox::SetMostHeight(int Height) {
  if (Height == mMostHeight)
    return;
  mMostHeight = Height;
  LayOutRows();
}

void CListBox::FillRows(bool LeaveThumbLane) {
  for (size_t Index = 0; Index < mRows.size(); ++Index) {
    mRows[Index]->GetElement()->SetWidth(mContent->GetWidth() - (LeaveThumbLane ? kThumbLane : 0));
    FillRow(*mRows[Index], GetOptions()->Options[Index]);
  }
}

void CListBox::MatchRowCount(size_t Count) {
  if (Count == mRows.size())
    return;
  FinishScrollAnimation();
  mContent->SetY(0);
  for (; mRows.size() > Count; mRows.pop_back())
    mContent->RemoveChild(mRows.back()->GetElement());
  while (mRows.size() < Count) {
    auto* Row = new CListRow(mContent);
    Row->GetLabel().SetLeftInset(kTextIndent);
    Row->GetLabel().SetRightInset(kTextIndent + kTextIndent);
    Row->SetLeastHeight(mRowHeight);
    Row->SetValueStyle(ValueStyle::Text);
    Row->SetActionCallback([this, Index = mRows.size()] {
      if (GetElement()->GetFocusable())
        Choose(Index);
    });
    mRows.push_back(Row);
  }
  if (mMarked >= Count)
    mMarked = 0;
}

void CListBox::FillRow(CListRow& Row, std::u16string_view Option) {
  for (const Look Which : kAllLooks) {
    const LOOK_STYLE& Own = mRowLooks[Which];
    Row.Style(Which).Text = Own.Text ? Own.Text : mLooks[Which].Text;
    Row.Style(Which).Background = Own.Background ? Own.Background : mLooks[Which].Background;
  }
  if (const auto Tag = ParseColourTag(Option)) {
    Row.Style(Look::Normal).Text = Tag->TextColour;
    Row.Style(Look::Normal).Background = Tag->FillColour;
    Option = Tag->Text;
  }
  ApplyFont(Row.GetLabel());
  // A last column that starts past the middle would leave its words too narrow a strip: such a row wraps whole.
  const int Indent = MeasureTextWidth(Option.substr(0, LastColumnStart(Option)), Row.GetLabel().GetLayout().Paint);
  Row.GetLabel().SetHangingIndent(Indent <= Row.GetElement()->GetWidth() / 2 ? Indent : 0);
  Row.SetText(ItemValue::Text(Option));
  Row.RefreshColours();
}

int CListBox::HeightOfRows() const {
  int Height = 0;
  for (const CListRow* Row : GetRows().first(std::min(mRows.size(), kMaxVisibleRows)))
    Height += Row->GetElement()->GetHeight();
  return Height;
}

void CListBox::FitHeightToRows() {
  if (const int Height = HeightOfRows(); mFitToRows && Height > 0)
    GetElement()->SetHeight(std::min(Height + 2 * mInset + kVerticalPadding, mMostHeight));
}

void CListBox::SetText(ItemValue Value) {
  CWidget::SetText(std::move(Value));
  if (mValueStyle != ValueStyle::OneOf || !mValue.HasValue())
    return;
  mSelected = static_cast<UINT16>(mValue.AsNumber());
  MoveMark(mSelected);
  RevealMarkAtOnce();
}

void CListBox::ShowMark(bool On) {
  mMarkShown = On;
  if (mMarked < mRows.size())
    mRows[mMarked]->SetMarked(On);
  RefreshColours();
}

void CListBox::MoveMark(size_t Index) {
  if (Index >= mRows.size())
    return;
  mRows[mMarked]->SetMarked(false);
  mMarked = Index;
  ShowMark(mMarkShown);
}

void CListBox::MarkSelectedRow() {
  mMarkShown = true;
  MoveMark(mSelected);
  RevealMarkAtOnce();
}

std::optional<ScrollEdge> CListBox::EdgeHiding(size_t Index) const {
  const raster::IntRect Row = mRows[Index]->GetElement()->GetBounds();
  const raster::IntRect Shown = View().GetBounds();
  if (Row.Top < Shown.Top)
    return ScrollEdge::Near;
  if (Row.Bottom > Shown.Bottom)
    return ScrollEdge::Far;
  return std::nullopt;
}

void CListBox::RevealMarkAtOnce() {
  FinishScrollAnimation();
  if (const auto Edge = mRows.empty() ? std::nullopt : EdgeHiding(mMarked))
    ScrollListToChild(*mContent, *mRows[mMarked]->GetElement(), View(), 0, *Edge);
}

bool CListBox::OnKey(KeyAction Action) {
  switch (Action) {
    case KeyAction::Up:
    case KeyAction::Down:
    case KeyAction::PageUp:
    case KeyAction::PageDown:
    case KeyAction::Home:
    case KeyAction::End: Navigate(Action); return true;
    case KeyAction::Plus:
    case KeyAction::Minus: StepSelection(Action == KeyAction::Plus); return true;
    case KeyAction::Escape: Cancel(); return true;
    case KeyAction::Tab: return CWidget::OnKey(Action);
    case KeyAction::Enter:
      if (!mRows.empty() && IsEnabled())
        mRows[mMarked]->Activate();
      return true;
    default: return false;
  }
}

void CListBox::Navigate(KeyAction Action) {
  if (mRows.empty())
    return;
  FinishScrollAnimation();
  mMarkShown = true;
  MoveMark(NavigationTarget(Action));
  if (const auto Edge = EdgeHiding(mMarked))
    AnimateScrollToChild(*mContent, *mRows[mMarked]->GetElement(), View(), 0, ListDirection::Vertical, *Edge);
}

size_t CListBox::NavigationTarget(KeyAction Action) const {
  const size_t Last = mRows.size() - 1;
  switch (Action) {
    case KeyAction::Up: return mMarked > 0 ? mMarked - 1 : 0;
    case KeyAction::Down: return std::min(mMarked + 1, Last);
    case KeyAction::PageUp: return PageTarget(ScrollEdge::Near);
    case KeyAction::PageDown: return PageTarget(ScrollEdge::Far);
    case KeyAction::Home: return 0;
    default: return Last;
  }
}

// The far end of the page that begins with the first row hidden in that direction; the mark itself without one.
size_t CListBox::PageTarget(ScrollEdge Towards) const {
  const int RowHeight = std::max(mRows[mMarked]->GetElement()->GetHeight(), 1);
  const int Page = std::max(View().GetHeight() / RowHeight, 1);
  const int Step = Towards == ScrollEdge::Near ? -1 : 1;
  const int Last = static_cast<int>(mRows.size()) - 1;
  for (int Index = static_cast<int>(mMarked); Index >= 0 && Index <= Last; Index += Step) {
    if (EdgeHiding(Index) == Towards)
      return std::clamp(Index + Step * (Page - 1), 0, Last);
  }
  return mMarked;
}

void CListBox::StepSelection(bool Forward) {
  const size_t Count = mRows.size();
  if (Count == 0 || !IsEnabled())
    return;
  mSelected = (std::min(mSelected, Count - 1) + (Forward ? 1 : Count - 1)) % Count;
  MoveMark(mSelected);
  RevealMarkAtOnce();
  Choose(mSelected);
}

void CListBox::Cancel() {
  const auto Guard = KeepAlive();
  if (GetElement()->GetFocusable())
    Report(WidgetEventCode::Cancel);
  MoveMark(mSelected);
  RevealMarkAtOnce();
}

void CListBox::Choose(size_t Index) {
  Report(WidgetEventCode::Commit, ItemValue::Number(Index));
}

void CListBox::OnPressElsewhere(const POINTER_EVENT& Event) {
  // The rows never have the focus, so a press on one of them arrives here too.
  if (mCloseOnOutsidePress && GetElement()->GetFocusable() && !GetElement()->Contains(Event.Target))
    Report(WidgetEventCode::Cancel);
}

void CListBox::OnFocusGained() {
  CWidget::OnFocusGained();
  ShowMark(true);
}

void CListBox::OnFocusLost() {
  CWidget::OnFocusLost();
  ShowMark(false);
}
