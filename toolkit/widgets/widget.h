// The base of every widget and container: a control that stands for an item. It is styled by a property list, fed with
// the item's value, has a state and five looks, and reports what the user does to a callback.
#pragma once

#include "toolkit/widgets/control.h"
#include "toolkit/widgets/look.h"
#include "toolkit/widgets/properties.h"
#include "toolkit/widgets/widget_event.h"

class CTextLabel;

enum class WidgetState : UINT8 { Normal = 0, Grayed = 1, Hidden = 2 };

// The edge of a view with which a child is lined up.
enum class ScrollEdge { Near, Far };

// How a container places its children, in design pixels.
struct LAYOUT_PARAMETERS {
  std::optional<ListDirection> Direction;
  int CrossExtra = 0;
  int InsetX = 0;
  int InsetY = 0;
  int SpacingX = 0;
  int SpacingY = 0;
  int ListStart = 0;
  int ListSpacing = 0;
};

class CWidget : public CControl {
 public:
  explicit CWidget(CElement* Parent);

  // An owner sets a widget up in this order. An override of a virtual one calls the base first.
  void SetItemId(WidgetItemId Item) { mItemId = Item; }
  void SetCallback(WIDGET_CALLBACK Callback) { mCallback = Callback; }
  virtual void ApplyProperties(PropertyList Properties);
  virtual void SetItemData(ItemData Data) { mItemData = std::move(Data); }
  virtual void SetValueStyle(ValueStyle Style) { mValueStyle = Style; }
  virtual void SetText(ItemValue Value) { mValue = std::move(Value); }
  void SetFocusable(bool Focusable) { GetElement()->SetFocusable(Focusable); }
  virtual void SetState(WidgetState State);
  // Lists a focusable widget for the keyboard, as enabled while its state is normal, with the parts of it that take
  // the focus of their own.
  virtual void RegisterFocusable();

  WidgetItemId GetItemId() const { return mItemId; }
  const ItemValue& GetValue() const { return mValue; }
  WidgetState GetState() const { return mState; }
  bool IsEnabled() const { return mState == WidgetState::Normal; }
  // Where the widgets of child items are created. Null when it takes none.
  virtual CElement* GetContentElement() { return nullptr; }

  // Does what Enter or a click does.
  virtual void Activate() {}

  // A change to either of these shows at the next RefreshColours.
  LOOK_STYLE& Style(Look Which) { return mLooks[Which]; }
  void SetForcedGrayed(bool On) { mForcedGrayed = On; }
  Look CurrentLook() const;
  virtual void RefreshColours();

  // The font of the widget's text. A size of 0 keeps the class's own.
  void SetFont(const std::optional<EFI_GUID>& Typeface, int Size);

  void OnHover(const POINTER_EVENT& Event) override;
  void OnPointerLeave(const POINTER_EVENT& Event) override;
  // Turns the navigation keys into events for the containers above.
  bool OnKey(KeyAction Action) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnEvent(EventId Id) override;
  void OnChainMarkChanged() override { mChainMarked = GetElement()->GetChainMarkOn(); }
  CWidget* AsWidget() override { return this; }

 protected:
  // The key stroke being dispatched.
  static CHAR16 GetKeyChar();
  static UINT16 GetKeyScanCode();

  // Calls the callback, if there is one, and returns the value as the callback left it. A caller that goes on
  // afterwards holds KeepAlive().
  ItemValue Report(WIDGET_EVENT Event, ItemValue Value = {});
  // The same, but only for a focusable widget that has an item.
  void Notify(WIDGET_EVENT Event, ItemValue Value = {});
  bool HasCallback() const { return mCallback != nullptr; }
  bool CanNotify() const { return mCallback && mItemId && GetElement()->GetFocusable(); }
  // Takes the state without showing or hiding the element, for a widget that does that in its own time.
  void KeepState(WidgetState State);

  // Slides Content until Child stands Offset pixels inside an edge of View.
  void AnimateScrollToChild(CElement& Content, const CElement& Child, const CElement& View, int Offset,
                            ListDirection Axis, ScrollEdge Edge);
  // The same at once, and vertically.
  void ScrollListToChild(CElement& Content, const CElement& Child, const CElement& View, int Offset, ScrollEdge Edge);
  // Ends such a slide at its destination, so that positions can be measured.
  void FinishScrollAnimation();

  // Gives a label the typeface and the font size of the property list, where it named them.
  void ApplyFont(CTextLabel& Label) const;
  // A normal background of 0 comes to mean the one that the element has now.
  void AdoptElementBackground();

  // Null when the item's record is of another kind.
  template <typename T>
  const T* GetItemData() const {
    return std::get_if<T>(&mItemData);
  }

  bool mHovered = false;
  bool mFocused = false;
  bool mChainMarked = false;
  ValueStyle mValueStyle = ValueStyle::None;
  ItemValue mValue;
  ByLook<LOOK_STYLE> mLooks;
  raster::Argb mMarkedTextColour = 0;
  std::u16string mCaption;  // PropertyId::Text
  std::optional<EFI_GUID> mTypeface;
  int mFontSize = 0;
  LAYOUT_PARAMETERS mLayoutParameters;

 private:
  struct SLIDE {
    Weak<CElement> Element;
    int FromX = 0;
    int FromY = 0;
    int ToX = 0;
    int ToY = 0;
  };

  void ApplyElementProperty(const PROPERTY_ITEM& Property);
  void ApplyLookProperty(const PROPERTY_ITEM& Property);
  void ApplyStoredProperty(const PROPERTY_ITEM& Property);
  void OnMoveAnimationStep(double Progress);

  WidgetState mState = WidgetState::Normal;
  bool mForcedGrayed = false;
  WidgetItemId mItemId = nullptr;
  WIDGET_CALLBACK mCallback = nullptr;
  ItemData mItemData;
  CAnimation mSlideAnimation;
  SLIDE mSlide;
};
