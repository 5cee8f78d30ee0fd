/*
 * Draws one row of the tree and turns clicks, keys and events into changes of expansion, focus and
 * scroll position. No list of rows is kept: the neighbour of a row is worked out on each request
 * from the element siblings, the enclosing nodes and mExpanded. Step gives the focus to that
 * neighbour, and a row that gains the focus scrolls the enclosing list until its title is in view.
 * TurnPage repeats Step and reads its progress from the list's position.
 */
#include "toolkit/containers/tree_node_container.h"

#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/input/focus.h"
#include "toolkit/text/text_label.h"
#include "toolkit/widgets/value_format.h"

namespace {

constexpr int kTitleHeight = 23;
constexpr int kIndent = 20;  // of each level, and the width of the marker
constexpr int kButtonMargin = 5;
constexpr raster::Argb kFocusBar = 0x55FFFFFF;
constexpr raster::Argb kHoverBar = 0x33FFFFFF;

// Measured from the right end of the title line. The button takes clicks from further off than it lights up.
constexpr raster::IntRect kButtonClickArea = {-22, 1, 1, 24};
// Both areas are compared with Event.X less the inner width. In a row 300 wide the click area
// starts at X 278 and the hover area at 286.
constexpr raster::IntRect kButtonHoverArea = {-14, 7, -4, 22};

bool Holds(const raster::IntRect& Area, int X, int Y) {
  return Area.Intersects(raster::IntRect::FromSize(X, Y, 1, 1));
}

// Centres the image on the title line, not on the whole element, which may also hold child rows.
// An image 16 high starts at 11 - 8 = 3.
void DrawOnTitleLine(raster::Canvas& Canvas, const raster::Bitmap& Image, int X) {
  Canvas.DrawBitmap(Image, static_cast<float>(X), static_cast<float>(kTitleHeight / 2 - Image.Height() / 2));
}

// The first node that may be shown, from Start on.
CTreeNodeContainer* FindRow(CElement* Start, Heading Direction) {
  for (CElement* Row = Start; Row;
       Row = Direction == Heading::Forward ? Row->GetNextSibling() : Row->GetPrevSibling()) {
    CTreeNodeContainer* Node = Row->GetControllerAs<CTreeNodeContainer>();
    // Visibility is not tested here. FindOwnRow keeps the rows of a collapsed node out of the
    // search.
    if (Node && Node->IsEnabled() && Row->GetHeight() != 0)
      return Node;
  }
  return nullptr;
}

CVerticalListContainer* FindEnclosingVerticalList(const CTreeNodeContainer& Node) {
  return Node.GetElement()->FindEnclosing<CVerticalListContainer>();
}

}  // namespace

CTreeNodeContainer::CTreeNodeContainer(CElement* Parent)
    : CPanelContainer(Parent), mTitle(new CTextLabel(mContent)), mLayout(new CListLayout(ListDirection::Vertical)) {
  // GetControllerAs goes by this tag. Without it neither FindRow, SetExpanded nor the search for
  // an enclosing node would recognise the row.
  SetClassTag(kClassTag);
  mTitle->SetFontSize(ScaleY(kDefaultFontSize));
  mTitle->GetElement()->SetTextColour(raster::kWhite);
  mTitle->GetElement()->SetAutoSizeWidth(true);
  mTitle->GetElement()->SetHeight(kTitleHeight);
  // Set before the layout is handed over, because SetLayoutObject arranges at once.
  mLayout->Indent = kIndent;
  mContent->SetLayoutObject(mLayout);
}

void CTreeNodeContainer::ApplyProperties(PropertyList Properties) {
  CWidget::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties)
    ApplyNodeProperty(Property);
  ApplyFont(*mTitle);

  const FLOW_METRICS Metrics = GetFlowMetrics();
  // The marker's strip is added to the inset, so an inset of 4 puts the content at 24 and the
  // marker stays clear of it.
  mLayout->Indent = Metrics.InsetX + kIndent;
  mLayout->Start = Metrics.InsetY;
  mLayout->Spacing = Metrics.SpacingY;
  // MeasureContent reports the layout's extent, so the layout runs with the new metrics before the
  // height is fitted.
  mContent->RunLayoutObject();
  FitHeightToContent();
}

void CTreeNodeContainer::ApplyNodeProperty(const PROPERTY_ITEM& Property) {
  switch (Property.Id) {
    case PropertyId::TextAlign: mTitle->SetHorizontalAlignment(Property.As<TextAlignment>()); break;
    case PropertyId::TextVAlign: mTitle->SetVerticalAlignment(Property.As<TextAlignment>()); break;
    case PropertyId::AutoSizeBoth: mTitle->GetElement()->SetAutoSizeBoth(Property.Flag()); break;
    case PropertyId::TextX: mTitle->GetElement()->SetX(Property.Int()); break;
    case PropertyId::HasChildren: mHasChildren = Property.Flag(); break;
    case PropertyId::ExpandedMarkerId: mExpandedMarker = Property.ImageId(); break;
    case PropertyId::CollapsedMarkerId: mCollapsedMarker = Property.ImageId(); break;
    case PropertyId::RowButtonId: mButton = Property.ImageId(); break;
    case PropertyId::RowButtonHoverId: mHoverButton = Property.ImageId(); break;
    default: break;
  }
}

void CTreeNodeContainer::SetText(ItemValue Value) {
  CWidget::SetText(std::move(Value));
  // Value has been moved from by now, so the title is made from mValue. Without a value the title
  // keeps its former text.
  if (mValue.HasValue())
    mTitle->SetText(FormatItemValue(mValue, mValueStyle));
}

void CTreeNodeContainer::SetState(WidgetState State) {
  CWidget::SetState(State);
  // The base call comes first because ShowRow asks IsEnabled. A row whose parent node is collapsed
  // must stay hidden, whatever its new state; a top-level row has no such parent.
  const CTreeNodeContainer* Parent = FindEnclosingTreeNode();
  ShowRow(!Parent || Parent->mExpanded);
  Collapse();
}

void CTreeNodeContainer::ShowRow(bool Shown) {
  Shown = Shown && IsEnabled();
  GetElement()->SetHitTestable(Shown);
  // SetVisible has the element drawn again even when nothing changes, so it is called only for a
  // real change.
  if (Shown != GetElement()->GetVisible())
    GetElement()->SetVisible(Shown);
}

void CTreeNodeContainer::SetExpanded(bool Expanded) {
  mExpanded = Expanded;
  // The title is among these children too and is passed over by the class check. Deeper rows are
  // not touched: they vanish with their parent, and an expanded child shows its own rows again
  // when it returns.
  for (const CElement& Row : mContent->Children()) {
    if (CTreeNodeContainer* Node = Row.GetControllerAs<CTreeNodeContainer>())
      Node->ShowRow(Expanded);
  }
  GetElement()->MarkForRender();
}

// Each level is narrower by its indent, so that the buttons of all rows line up.
void CTreeNodeContainer::OnWidthChanged() {
  const CElement* Parent = GetElement()->GetParent();
  // In a parent 400 wide the node gets 380. Its child rows have mContent as their parent, so they
  // get 360.
  mInner->SetWidth(Parent ? Parent->GetWidth() - kIndent : GetElement()->GetWidth());
  mContent->SetWidth(mInner->GetWidth());
}

const raster::Bitmap* CTreeNodeContainer::GetImage(UINT16 Id) const {
  // Id 0 stands for no image. Other ids are looked up in the package of the Normal look's image,
  // so markers and buttons must come from there.
  return Id != 0 ? GetImageByReference(mLooks[Look::Normal].Image.Package, Id) : nullptr;
}

void CTreeNodeContainer::Draw(raster::Canvas& Canvas) {
  CWidget::Draw(Canvas);
  const int Width = mInner->GetWidth();
  if (mFocused || mHovered)
    Canvas.DrawRect(raster::ToRect({0, 0, Width, kTitleHeight}), {.Colour = mFocused ? kFocusBar : kHoverBar});

  // The button needs both of its images, even though only one is drawn at a time.
  const bool ShowsButton = mHovered && mButton != 0 && mHoverButton != 0;
  if (const raster::Bitmap* Button = ShowsButton ? GetImage(mButtonHovered ? mHoverButton : mButton) : nullptr)
    DrawOnTitleLine(Canvas, *Button, Width - kButtonMargin - Button->Width());
  if (const raster::Bitmap* Marker = mHasChildren ? GetImage(mExpanded ? mExpandedMarker : mCollapsedMarker) : nullptr)
    DrawOnTitleLine(Canvas, *Marker, 0);
}

void CTreeNodeContainer::OnClick(const POINTER_EVENT& Event) {
  // The marker's strip takes the click even on a node without children. A click between the strip
  // and the button does nothing and is not passed to the parent.
  if (Event.X <= kIndent) {
    if (mHasChildren)
      SetExpanded(!mExpanded);
  } else if (Holds(kButtonClickArea, Event.X - mInner->GetWidth(), Event.Y)) {
    FireCallback();
  }
}

void CTreeNodeContainer::OnHover(const POINTER_EVENT& Event) {
  const bool OnButton = Holds(kButtonHoverArea, Event.X - mInner->GetWidth(), Event.Y);
  // Pointer moves that neither enter the row nor cross the edge of the button area end here, which
  // spares a repaint for each of them.
  if (!IsEnabled() || (mHovered && OnButton == mButtonHovered))
    return;
  mButtonHovered = OnButton;
  CWidget::OnHover(Event);
  GetElement()->MarkForRender();
}

void CTreeNodeContainer::OnPointerLeave(const POINTER_EVENT& Event) {
  if (!mHovered)
    return;
  mButtonHovered = false;
  CWidget::OnPointerLeave(Event);
  GetElement()->MarkForRender();
}

void CTreeNodeContainer::OnFocusGained() {
  // The link may still lead to a child row that had the focus before. Left in place, it would send
  // a returning focus there instead of to this row.
  GetElement()->SetLink(nullptr);
  CWidget::OnFocusGained();
  ScrollRowIntoView();
  GetElement()->MarkForRender();
}

void CTreeNodeContainer::OnFocusLost() {
  CWidget::OnFocusLost();
  GetElement()->MarkForRender();
}

void CTreeNodeContainer::ScrollRowIntoView() {
  CVerticalListContainer* List = FindEnclosingVerticalList(*this);
  if (!List)
    return;
  // View and Top are both screen coordinates, and only the title line has to fit. With View.Bottom
  // at 500 and Top at 490 the list scrolls by 500 - 23 - 490 = -13, which moves the rows up.
  const raster::IntRect View = List->GetInnerElement()->GetBounds();
  const int Top = GetElement()->GetAbsY();
  if (Top + kTitleHeight > View.Bottom)
    List->ScrollBy(View.Bottom - kTitleHeight - Top);
  else if (Top < View.Top)
    List->ScrollBy(View.Top - Top);
}

// The first or the last row that the node shows.
CTreeNodeContainer* CTreeNodeContainer::FindOwnRow(Heading Direction) const {
  // ExpandAll sets mExpanded on nodes without children as well, so both flags count.
  if (!mExpanded || !mHasChildren)
    return nullptr;
  return FindRow(Direction == Heading::Forward ? mContent->GetFirstChild() : mContent->GetLastChild(), Direction);
}

CTreeNodeContainer* CTreeNodeContainer::FindPreviousTreeRow() const {
  CTreeNodeContainer* Row = FindRow(GetElement()->GetPrevSibling(), Heading::Backward);
  if (!Row)
    return FindEnclosingTreeNode();
  // Goes down to the last row on show below the sibling. If A shows A1 and A2, and A2 shows A2a,
  // the row before A's next sibling B is A2a.
  while (CTreeNodeContainer* Last = Row->FindOwnRow(Heading::Backward))
    Row = Last;
  return Row;
}

CTreeNodeContainer* CTreeNodeContainer::FindNextTreeRow() const {
  CTreeNodeContainer* Row = FindOwnRow(Heading::Forward);
  // After the node's own rows come its later siblings, then those of each enclosing node in turn.
  // From A2a the search climbs through A2 and A to reach B.
  for (const CTreeNodeContainer* Node = this; Node && !Row; Node = Node->FindEnclosingTreeNode())
    Row = FindRow(Node->GetElement()->GetNextSibling(), Heading::Forward);
  return Row;
}

// Returns the row that was given the focus.
CTreeNodeContainer* CTreeNodeContainer::Step(Heading Direction) {
  // Held weakly because a change of focus can run code that destroys the row. The caller then gets
  // null, as it does at the ends of the tree.
  const Weak<CTreeNodeContainer> Row = Direction == Heading::Forward ? FindNextTreeRow() : FindPreviousTreeRow();
  if (Row)
    SetFocusElement(Row->GetElement());
  return Row;
}

// The focus walks on row by row, and pulls the list along, until that has moved by a whole view or to its end.
void CTreeNodeContainer::TurnPage(Heading Direction) {
  CVerticalListContainer* List = FindEnclosingVerticalList(*this);
  if (!List)
    return;
  const auto Guard = List->KeepAlive();
  const CElement& Content = *List->GetContentElement();
  const int View = List->GetInnerElement()->GetHeight();
  const int Start = Content.GetY();
  // Room is how far the content can still move. With a content height of 1000, a view of 300 and Y
  // at -600, it is 100 forward and 600 backward. When it is zero or less, the loop below does not
  // run.
  const int Room = Direction == Heading::Forward ? Content.GetHeight() + Start - View : -Start;
  const int Distance = Room < View ? Room : View;

  const auto Moved = [&] { return Direction == Heading::Forward ? Start - Content.GetY() : Content.GetY() - Start; };
  // Deferred updates run after each step, so that Moved and the next search see the settled
  // layout.
  for (Weak<CTreeNodeContainer> Row = this; Row && Moved() < Distance; RunDeferredUpdates())
    Row = Row->Step(Direction);
}

bool CTreeNodeContainer::OnKey(KeyAction Action) {
  switch (Action) {
    case KeyAction::Left:
    case KeyAction::Right:
      // A node without children leaves these keys, and the answer whether they were handled, to
      // the base class.
      if (!mHasChildren)
        return CWidget::OnKey(Action);
      SetExpanded(Action == KeyAction::Right);
      break;
    case KeyAction::Up: Step(Heading::Backward); break;
    case KeyAction::Down: Step(Heading::Forward); break;
    case KeyAction::PageUp: TurnPage(Heading::Backward); break;
    case KeyAction::PageDown: TurnPage(Heading::Forward); break;
    case KeyAction::Tab: PostUp(EventId::KeyTab); break;
    case KeyAction::Enter: FireCallback(); break;
    default: return false;
  }
  return true;
}

bool CTreeNodeContainer::IsFirstRowOfList() const {
  // The check for a list comes before GetParent is used: an enclosing list proves that there is a
  // parent.
  return !FindEnclosingTreeNode() && FindEnclosingVerticalList(*this) &&
         FindRow(GetElement()->GetParent()->GetFirstChild(), Heading::Forward) == this;
}

void CTreeNodeContainer::OnEvent(EventId Id) {
  switch (Id) {
    case EventId::PopupClosed:
      if (ReturnToPlace())
        PostUp(Id);
      break;
    case EventId::KeyUp:
    case EventId::KeyDown: OnKey(ActionOf(Id)); break;
    case EventId::ScrollFocusIntoView:
    case EventId::KeyTab: PostUp(Id); break;
    case EventId::CollapseAll:
    case EventId::ExpandAll:
      // Every node that gets the event changes itself, but only the first row claims the focus,
      // and does so before any of its own rows are hidden.
      if (IsFirstRowOfList())
        SetFocusElement(GetElement());  // the row that has it may be about to disappear
      SetExpanded(Id == EventId::ExpandAll);
      break;
    case EventId::FocusGained: RecordFocusPath(); break;
    default: break;
  }
}
