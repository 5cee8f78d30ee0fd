#include "toolkit/containers/vertical_list_container.h"

#include "toolkit/input/focus.h"

CVerticalListContainer::CVerticalListContainer(CElement* Parent) : CListContainer(Parent, ListDirection::Vertical) {
  SetClassTag(kClassTag);
}

bool CVerticalListContainer::OnKey(KeyAction Action) {
  switch (Action) {
    case KeyAction::Up: Step(Heading::Backward); break;
    case KeyAction::Down: Step(Heading::Forward); break;
    case KeyAction::PageUp: TurnPage(Heading::Backward); break;
    case KeyAction::PageDown: TurnPage(Heading::Forward); break;
    case KeyAction::Home: SetFocusElement(ScrollToEnd(Heading::Backward)); break;
    case KeyAction::End: SetFocusElement(ScrollToEnd(Heading::Forward)); break;
    case KeyAction::ShowLastRow:
      // The two notices make the last row the one that the focus returns to.
      if (const Ref<CElement> Last = ScrollToEnd(Heading::Forward)) {
        Last->OnFocusGained();
        Last->OnFocusLost();
      }
      break;
    default: return false;
  }
  return true;
}

// Beyond the last row that takes the focus, the list goes to its very end, which shows the rows that do not.
void CVerticalListContainer::Step(Heading Direction) {
  if (!GetElement()->GetLink())
    return;
  if (CElement* Target = FindNeighbour(Direction))
    RevealAndFocus(Target);
  else
    SetFocusElement(ScrollToEnd(Direction));
}

// Returns the element nearest to that end that can take the focus.
CElement* CVerticalListContainer::ScrollToEnd(Heading Direction) {
  const bool Forward = Direction == Heading::Forward;
  CElement* Row = Forward ? mContent->GetLastChild() : mContent->GetFirstChild();
  while (Row && !Row->GetVisible())
    Row = Forward ? Row->GetPrevSibling() : Row->GetNextSibling();
  if (Row && mContent->GetHeight() > mInner->GetHeight())
    SlideToEdge(*Row, Forward ? ScrollEdge::Far : ScrollEdge::Near);
  return Forward ? CElement::PrevFocusable(Row) : CElement::NextFocusable(Row);
}

// A whole view, less what is shown of a row that the leading edge cuts, so that this row is whole on the next page.
int CVerticalListContainer::GetPageLength(Heading Direction) const {
  const raster::IntRect View = mInner->GetBounds();
  const int Edge = Direction == Heading::Forward ? View.Bottom : View.Top;
  for (const CElement& Row : mContent->Children()) {
    const raster::IntRect Bounds = Row.GetBounds();
    if (!Row.GetVisible() || Bounds.Top >= Edge || Bounds.Bottom <= Edge)
      continue;
    const int Length = Direction == Heading::Forward ? Bounds.Top - View.Top : View.Bottom - Bounds.Bottom;
    return Length > 0 ? Length : View.Height();
  }
  return View.Height();
}

// Short of a whole page the list has come to its end, and so does the focus: the first row that the view shows would
// lie behind it.
void CVerticalListContainer::TurnPage(Heading Direction) {
  Settle();
  const int Length = GetPageLength(Direction);
  const int Moved = ScrollBy(Direction == Heading::Forward ? -Length : Length);
  if (Moved * Moved < Length * Length) {
    SetFocusElement(ScrollToEnd(Direction));
    return;
  }
  const raster::IntRect View = mInner->GetBounds();
  for (CElement* Candidate = CElement::NextFocusable(mContent->GetFirstChild()); RowOf(Candidate);
       Candidate = CElement::NextFocusable(RowOf(Candidate)->GetNextSibling())) {
    if (Candidate->GetAbsY() > View.Top && Candidate->GetAbsY() < View.Bottom) {
      SetFocusElement(Candidate);
      return;
    }
  }
}

void CVerticalListContainer::OnEvent(EventId Id) {
  switch (Id) {
    case EventId::PopupClosed:
      if (ReturnToPlace())
        PostUp(Id);
      break;
    case EventId::ScrollFocusIntoView: Reveal(FindFocusElement(FocusQuery::Current), false); break;
    case EventId::FocusGained: RecordFocusPath(); break;
    case EventId::FocusLost: break;
    default:
      if (!OnKey(ActionOf(Id)))
        PostUp(Id);
      break;
  }
}
