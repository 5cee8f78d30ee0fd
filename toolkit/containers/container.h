// What all containers share: the path of the focus through them, and the search for the child that gets it next.
#pragma once

#include "toolkit/containers/flow_layout.h"
#include "toolkit/widgets/widget.h"

enum class Heading { Backward, Forward };

// The key that a navigation event stands for, or None.
KeyAction ActionOf(EventId Id);
// Backward for Left and Up, forward for Right and Down.
std::optional<Heading> HeadingOf(KeyAction Action);

class CContainer : public CWidget {
 public:
  CElement* GetContentElement() override { return mContent; }

 protected:
  explicit CContainer(CElement* Parent) : CWidget(Parent), mContent(GetElement()) {}

  void PostUp(EventId Id) { GetElement()->PostEventToAncestor(Id); }

  // For FocusGained: links to the child that the event came from and passes it on. As every container does so, the
  // links lead from the outermost page down to the focused widget.
  void RecordFocusPath();
  // The next element that can take the focus, beyond the child that had it last. Null when there is none.
  CElement* FindNeighbour(Heading Direction) const;
  // The same, starting again from the other end.
  CElement* FindWrapped(Heading Direction) const;
  // Returns whether there was such an element.
  bool FocusNeighbour(Heading Direction, bool Wrap);

  // For PopupClosed: the container was raised to let a drop-down paint over its siblings. False without a layout.
  bool ReturnToPlace();

  CElement* mContent;  // holds the children
};

// A container whose content fills its inner element.
class CPanelContainer : public CContainer {
 public:
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  explicit CPanelContainer(CElement* Parent);

  FLOW_METRICS GetFlowMetrics() const;
  // From now on, if the element sizes its own height, the container is as high as MeasureContent says.
  void FitHeightToContent();
  virtual int MeasureContent() const { return 0; }

 private:
  bool mFitsContent = false;
};
