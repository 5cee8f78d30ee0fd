// A one-line item that shows a value, with a small button at its right end while the pointer is over it. It edits
// nothing itself: it reports Commit with a TextFieldRequest as the value.
#pragma once

#include "toolkit/widgets/button.h"

enum class TextFieldRequest : UINT8 {
  Remove = 0,  // the button, or Delete
  Edit = 3,    // the other pointer button, F4, or Activate
};

class CTextField final : public CButton {
 public:
  explicit CTextField(CElement* Parent);

  void Activate() override { Request(TextFieldRequest::Edit); }
  void ApplyProperties(PropertyList Properties) override;
  void SetText(ItemValue Value) override;
  void RefreshColours() override;

  void OnClick(const POINTER_EVENT& Event) override;
  void OnOtherButton(const POINTER_EVENT& Event) override;
  void OnHover(const POINTER_EVENT& Event) override;
  void OnPointerLeave(const POINTER_EVENT& Event) override;
  bool OnKey(KeyAction Action) override;
  // Unlike a button, a field does not report its focus.
  void OnFocusGained() override { CActivatableWidget::OnFocusGained(); }
  void OnFocusLost() override;

 private:
  void Request(TextFieldRequest What);
  bool IsInButtonStrip(const POINTER_EVENT& Event) const;
  bool IsOverButton(const POINTER_EVENT& Event) const;

  CElement* const mButton;
  UINT16 mButtonImage = 0;
  UINT16 mButtonHoverImage = 0;
  bool mOverButton = false;
};
