// The base of the widgets whose content is one text label.
#pragma once

#include "toolkit/text/text_label.h"
#include "toolkit/widgets/item_widget.h"

inline constexpr int kDefaultLabelWidth = 300;

// A label in the widgets' default font size.
CTextLabel* NewWidgetLabel(CElement* Parent, TextAlignment Vertical);

// The label fills the inner element, except in a direction in which it sizes itself to its text.
class CLabelWidget : public CItemWidget {
 public:
  CTextLabel& GetLabel() const { return *mLabel; }
  CElement* GetContentElement() override { return mLabel->GetElement(); }

  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  CLabelWidget(CElement* Parent, TextAlignment Vertical);

  CElement& LabelElement() const { return *mLabel->GetElement(); }
  // Takes the label's size in each direction in which the label sizes itself. Without a text that is 0.
  void FitToLabel(int LeastHeight = 0);
  // A label that is only as high as its text has no room of its own to centre it in.
  void CentreLabel();
  // The look's text colour for the label and its background for the element.
  void ApplyLookToLabel(Look Which);

  CTextLabel* const mLabel;
};
