// The node of the scene: a rectangle with drawing attributes, a cached surface, an optional controller and children.
// A setter repaints only what it changes, and nothing when it is given the value that the element already has.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/raster/canvas.h"
#include "platform/uefi/types.h"
#include "toolkit/core/controller.h"
#include "toolkit/core/deferred_update.h"
#include "toolkit/core/layout_object.h"

class CSurface;

// Placement inside the parent. The near and far edges keep the element's margin.
enum class Alignment : UINT8 { Near = 0, Centre = 1, Far = 2, None = 3 };

// What an attachment listens for. It is marked by every notice that shares a bit with its mask.
enum class ChangeMask : UINT8 {
  X = 0x01,
  Y = 0x02,
  Width = 0x04,
  Height = 0x08,
  Position = X | Y,
  Size = Width | Height,
  Render = 0x10,
  Raised = Render | X,
  Layout = Render | Y,
};

class CElement final : public CRefCounted {
 public:
  // Walks the children in paint order. The child being visited must stay in the list.
  struct ChildIterator {
    CElement* Child;

    CElement& operator*() const { return *Child; }
    void operator++() { Child = Child->mNextSibling; }
    bool operator==(const ChildIterator&) const = default;
    ChildIterator begin() const { return *this; }
    ChildIterator end() const { return {nullptr}; }
  };

  // A parent owns the new element, puts it on top of its other children and gives it its text colour.
  explicit CElement(CElement* Parent = nullptr);

  // The tree. Children are painted first to last.
  CElement* GetParent() const { return mParent; }
  CElement* GetFirstChild() const { return mFirstChild; }
  CElement* GetLastChild() const { return mLastChild; }
  CElement* GetNextSibling() const { return mNextSibling; }
  CElement* GetPrevSibling() const { return mPrevSibling; }
  ChildIterator Children() const { return {mFirstChild}; }
  // True for the element itself and for its descendants.
  bool Contains(const CElement* Other) const;

  CElement* AppendChild(CElement* Child);
  void NotifyLayoutChildAdded(CElement* Child);
  // Destroys the child and its subtree, unless something else holds it.
  void RemoveChild(CElement* Child);
  void BringChildToFront(CElement* Child);
  void SendChildToBack(CElement* Child);
  void RaiseSelf();
  void LowerSelf();
  // Puts the given children last, in this order.
  void ReorderChildren(std::span<CElement* const> Order);

  UINT32 GetId() const { return mId; }
  void SetId(UINT32 Id) { mId = Id; }
  // This element, or the first match below it, depth first.
  CElement* FindById(UINT32 Id);

  CController* GetController() const { return mController; }
  void SetController(CController* Controller);
  // The controller, when it carries T's class tag.
  template <typename T>
  T* GetControllerAs() const {
    return mController && mController->IsClass(T::kClassTag) ? static_cast<T*>(mController.Get()) : nullptr;
  }
  // The same for the nearest such ancestor.
  template <typename T>
  T* FindEnclosing() const {
    for (const CElement* Ancestor = mParent; Ancestor; Ancestor = Ancestor->mParent) {
      if (T* Found = Ancestor->GetControllerAs<T>())
        return Found;
    }
    return nullptr;
  }

  // Geometry. X and Y are relative to the position origin, which is normally the parent.
  int GetX() const { return mX; }
  int GetY() const { return mY; }
  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  int GetAbsX() const { return mAbsX; }
  int GetAbsY() const { return mAbsY; }
  int XOffsetTo(const CElement& Other) const { return Other.mAbsX - mAbsX; }
  int YOffsetTo(const CElement& Other) const { return Other.mAbsY - mAbsY; }
  raster::IntRect GetBounds() const { return raster::IntRect::FromSize(mAbsX, mAbsY, mWidth, mHeight); }
  bool ContainsPoint(int ScreenX, int ScreenY) const;
  bool IsOnScreen() const;

  void SetX(int X);
  void SetY(int Y);
  void SetWidth(int Width);
  void SetHeight(int Height);
  void SetPosition(int X, int Y);
  void SetSize(int Width, int Height);

  CElement* GetPositionOrigin() const { return mPositionOrigin; }
  void SetPositionOrigin(CElement* Origin);
  // The position origin of children attached from now on, unless they ignore it.
  CElement* GetChildOrigin() const { return mChildOrigin; }
  void SetChildOrigin(CElement* Origin) { mChildOrigin = Origin; }
  bool GetIgnoreParentOrigin() const { return mIgnoreParentOrigin; }
  void SetIgnoreParentOrigin(bool On) { mIgnoreParentOrigin = On; }

  Alignment GetHAlign() const { return mHAlign; }
  Alignment GetVAlign() const { return mVAlign; }
  void SetHAlign(Alignment Align);
  void SetVAlign(Alignment Align);
  // A new margin takes effect at the next alignment.
  int GetHMargin() const { return mHMargin; }
  int GetVMargin() const { return mVMargin; }
  void SetHMargin(int Margin) { mHMargin = Margin; }
  void SetVMargin(int Margin) { mVMargin = Margin; }

  // Layout. An element may take the size of its visible children; both margins are added to such a width.
  bool GetAutoSizeWidth() const { return mAutoSizeWidth; }
  bool GetAutoSizeHeight() const { return mAutoSizeHeight; }
  bool GetAutoSizeBoth() const { return mAutoSizeBoth; }
  void SetAutoSizeWidth(bool On) { mAutoSizeWidth = On; }
  void SetAutoSizeHeight(bool On) { mAutoSizeHeight = On; }
  void SetAutoSizeBoth(bool On) { mAutoSizeBoth = On; }
  int GetAutoSizeMarginA() const { return mAutoSizeMarginA; }
  int GetAutoSizeMarginB() const { return mAutoSizeMarginB; }
  void SetAutoSizeMarginA(int Margin) { mAutoSizeMarginA = Margin; }
  void SetAutoSizeMarginB(int Margin) { mAutoSizeMarginB = Margin; }
  void AutoSize();

  CLayoutObject* GetLayoutObject() const { return mLayoutObject; }
  // Takes a reference and arranges at once.
  void SetLayoutObject(CLayoutObject* Layout);
  void RunLayoutObject();
  // Sizes to the children, and then arranges them if asked to.
  void Layout(bool AndArrange);
  // A fixed element is left where it is by layouts, and moving it does not run its parent's.
  bool GetFixedPosition() const { return mFixedPosition; }
  void SetFixedPosition(bool On) { mFixedPosition = On; }

  // The nearest ancestor that clips its children, or else the screen's root.
  CElement* GetClipAncestor() const;
  void KeepInsideClipAncestor();
  // Does so after every change of size.
  bool GetKeepInsideClip() const { return mKeepInsideClip; }
  void SetKeepInsideClip(bool On) { mKeepInsideClip = On; }

  // How the element is composed. One that has no area on the screen hides its children too.
  bool GetVisible() const { return mVisible; }
  // Always has the element drawn again, since widgets change their look together with their state.
  void SetVisible(bool Visible);
  UINT8 GetAlpha() const { return mAlpha; }
  void SetAlpha(UINT8 Alpha);
  UINT8 GetEffectiveAlpha() const;
  // Clockwise degrees, about a pivot that is measured from the element's corner.
  int GetRotation() const { return mRotation; }
  int GetPivotX() const { return mPivotX; }
  int GetPivotY() const { return mPivotY; }
  void SetRotation(int Degrees);
  void SetPivotX(int X);
  void SetPivotY(int Y);
  bool GetClipChildren() const { return mClipChildren; }
  void SetClipChildren(bool On);
  // Composes the whole subtree from one bitmap, until something in it changes.
  bool GetGroupCache() const { return mGroupCache; }
  void SetGroupCache(bool On);
  bool GetBlurBackdrop() const { return mBlurBackdrop; }
  void SetBlurBackdrop(bool On);
  bool GetColourMatrixOn() const { return mColourMatrixOn; }
  void SetColourMatrixOn(bool On);
  void SetColourMatrix(const raster::ColourMatrix& Matrix);

  // What the element's surface shows: background colour, background image, then the controller's drawing.
  bool GetHasContent() const { return mHasContent; }
  void SetHasContent(bool On);
  raster::Argb GetBackgroundColour() const { return mBackgroundColour; }
  void SetBackgroundColour(raster::Argb Colour);
  raster::Argb GetTextColour() const { return mTextColour; }
  void SetTextColour(raster::Argb Colour);
  bool GetShowBackgroundImage() const { return mShowBackgroundImage; }
  void SetShowBackgroundImage(bool On);
  // Borrowed from the image cache and stretched over the element. Null is no image.
  const raster::Bitmap* GetBackgroundImage() const { return mBackgroundImage; }
  void SetBackgroundImage(const raster::Bitmap* Image);
  // An image id of 0 takes the GUID as that of a firmware file.
  void SetBackgroundImageByRef(const EFI_GUID& Package, UINT16 ImageId);
  void SetBackgroundImagePath(std::string_view Path);
  // The pixels are copied, and must be of the element's size.
  void SetBackgroundImageFromPixels(std::span<const raster::Pixel> Pixels, const EFI_GUID& Key);
  float GetScale() const { return mScale; }
  void SetScale(float Scale);
  // Does not clear the surface before drawing it again.
  bool GetKeepSurface() const { return mKeepSurface; }
  void SetKeepSurface(bool On) { mKeepSurface = On; }
  // The owner's promise that every pixel of the surface is opaque.
  bool GetOpaqueSurface() const { return mOpaqueSurface; }
  void SetOpaqueSurface(bool On) { mOpaqueSurface = On; }

  // Decorations that the controller draws.
  bool GetShadowOn() const { return mShadowOn; }
  bool GetBorderOn() const { return mBorderOn; }
  bool GetFillOn() const { return mFillOn; }
  void SetShadowOn(bool On);
  void SetBorderOn(bool On);
  void SetFillOn(bool On);
  bool GetGlow() const { return mGlow; }
  int GetGlowSize() const { return mGlowSize; }
  raster::BlurStyle GetGlowStyle() const { return mGlowStyle; }
  void SetGlow(bool On);
  void SetGlowSize(int Size);
  void SetGlowStyle(raster::BlurStyle Style);

  // Has the surface drawn again on the next pass.
  void MarkForRender();
  bool NeedsRender() const { return mNeedsRender; }
  // Has the area of the element and its subtree composed again from the surfaces as they are.
  void InvalidateBounds();
  void InvalidateGroupBitmap();
  // Draws the surfaces that need it, in the whole subtree. One that a clipping ancestor hides is left for the pass
  // that finds it in view: a move, a resize, a change of clip or rotation and showing it again each ask for one.
  void RenderCaches();
  // True, after dropping the subtree's surfaces, when the element is hidden or off the screen.
  bool CullOffscreen();
  void DropCaches();
  CSurface* GetSurface() const { return mSurface.get(); }
  // The surface's pixels, for an owner that draws them itself and then calls InvalidateBounds.
  std::span<raster::Pixel> LockPixels();

  // Hit testing, in screen coordinates. The filter rejects descendants that are not hit-testable, never this element.
  CElement* HitTest(int ScreenX, int ScreenY, bool Filter);
  bool GetHitTestable() const { return mHitTestable; }
  void SetHitTestable(bool On) { mHitTestable = On; }

  // Focus.
  bool GetFocusable() const { return mFocusable; }
  void SetFocusable(bool On) { mFocusable = On; }
  // The widget is neither grayed nor hidden.
  bool GetNormalState() const { return mNormalState; }
  void SetNormalState(bool On) { mNormalState = On; }
  bool GetForwardKeysToNext() const { return mForwardKeysToNext; }
  void SetForwardKeysToNext(bool On) { mForwardKeysToNext = On; }
  // A container's next step on the way to the element inside it that last had the focus.
  CElement* GetLink() const { return mLink; }
  void SetLink(CElement* Link) { mLink = Link; }
  // The first element that can take the focus in Start or its later (earlier) siblings. Links go before children.
  static CElement* NextFocusable(CElement* Start);
  static CElement* PrevFocusable(CElement* Start);

  // The chain mark shows where the focus would return to: it sits on the last element of a container's links.
  void UpdateChainMark();
  bool GetChainMarkEnabled() const { return mChainMarkEnabled; }
  void SetChainMarkEnabled(bool On) { mChainMarkEnabled = On; }
  bool GetChainMarkOn() const { return mChainMarkOn; }
  CElement* GetChainMarked() const { return mChainMarked; }

  // Events. Each keeps the element alive while its controller runs.
  void PostEvent(EventId Id);
  // To the nearest ancestor that has a controller.
  void PostEventToAncestor(EventId Id);
  // To the element and then to all its descendants.
  void BroadcastEvent(EventId Id);
  bool OnKey(KeyAction Action);
  void OnFocusGained();
  void OnFocusLost();
  void OnTimer(UINT32 Argument);
  // An element without a controller passes these on to its parent...
  void OnPointerDown(const POINTER_EVENT& Event);
  void OnPointerUp(const POINTER_EVENT& Event);
  void OnPressElsewhere(const POINTER_EVENT& Event);
  void OnHover(const POINTER_EVENT& Event);
  void OnPointerLeave(const POINTER_EVENT& Event);
  // ...and drops these.
  void OnClick(const POINTER_EVENT& Event);
  void OnOtherButton(const POINTER_EVENT& Event);
  void OnPointerMove(const POINTER_EVENT& Event);
  void OnDrag(const POINTER_EVENT& Event);

  // Runs Action at the end of each pass in which the element changed as Mask says, for as long as Owner lives.
  void AddAttachment(ChangeMask Mask, CRefCounted& Owner, Delegate<> Action);
  void RemoveAttachments(const CRefCounted& Owner);
  void NotifyAttachments(ChangeMask Change);

 private:
  friend class CCompositor;

  struct ATTACHMENT {
    Ref<CDeferredUpdate> Update;
    ChangeMask Mask;
  };
  using PointerHandler = void (CController::*)(const POINTER_EVENT&);

  ~CElement() override;

  void LinkChild(CElement* Child, CElement* Before);
  void UnlinkChild(CElement* Child);
  void MoveChild(CElement* Child, CElement* Before);

  bool MoveTo(int X, int Y);
  void UpdateAbsolutePositions();
  void Resize(int Width, int Height, ChangeMask Change, void (CController::*Notice)());
  void Announce(ChangeMask Change, void (CController::*Notice)(), bool Changed);
  void ApplyAlignment();
  void Arrange();
  void ArrangeAfterChildChange();

  // For an attribute that changes how the existing surfaces are composed.
  template <typename T>
  void SetComposition(T& Field, T Value) {
    if (Field == Value)
      return;
    InvalidateBounds();
    Field = Value;
    InvalidateBounds();
  }
  template <typename T>
  void SetContent(T& Field, T Value, bool NeedsSurface);
  bool InvalidateEnclosingGroups();
  void AddDirtyRect(raster::IntRect Area) const;
  raster::IntRect GetPaintedArea() const;
  raster::IntRect RotatedArea(const raster::IntRect& Area) const;
  raster::Point GetAbsPivot() const {
    return {static_cast<float>(mAbsX + mPivotX), static_cast<float>(mAbsY + mPivotY)};
  }
  bool ConfinesChildren() const { return mClipChildren || mGroupCache; }
  void RenderCaches(const raster::IntRect& InView);
  void RenderSurface();
  bool DrawSurface();
  // Nothing would be drawn into a new surface.
  bool ShowsNothing() const;

  void Deliver(PointerHandler Handler, const POINTER_EVENT& Event);
  void Bubble(PointerHandler Handler, const POINTER_EVENT& Event);
  void SetChainMarkOn(bool On);
  static CElement* FindFocusable(CElement* Start, CElement* CElement::*Step, CElement* CElement::*Descent);

  CElement* mParent = nullptr;
  CElement* mFirstChild = nullptr;  // each child holds one reference on behalf of its parent
  CElement* mLastChild = nullptr;
  CElement* mNextSibling = nullptr;
  CElement* mPrevSibling = nullptr;
  Ref<CController> mController;
  Ref<CLayoutObject> mLayoutObject;
  std::vector<ATTACHMENT> mAttachments;
  Weak<CElement> mLink;
  Weak<CElement> mChainMarked;
  Weak<CElement> mPositionOrigin;
  Weak<CElement> mChildOrigin;
  UINT32 mId = 0;

  int mX = 0;
  int mY = 0;
  int mWidth = 0;
  int mHeight = 0;
  int mAbsX = 0;
  int mAbsY = 0;
  int mHMargin = 0;
  int mVMargin = 0;
  int mAutoSizeMarginA = 0;
  int mAutoSizeMarginB = 0;
  Alignment mHAlign = Alignment::None;
  Alignment mVAlign = Alignment::None;
  bool mAutoSizeWidth = false;
  bool mAutoSizeHeight = false;
  bool mAutoSizeBoth = false;
  bool mIgnoreParentOrigin = false;
  bool mFixedPosition = false;
  bool mKeepInsideClip = false;
  bool mArranging = false;
  bool mArrangeAgain = false;

  std::unique_ptr<CSurface> mSurface;
  std::unique_ptr<CSurface> mGroupBitmap;  // null while it does not show the current subtree
  std::unique_ptr<raster::ColourMatrix> mColourMatrix;
  const raster::Bitmap* mBackgroundImage = nullptr;
  raster::Argb mBackgroundColour = raster::kTransparent;
  raster::Argb mTextColour = raster::kTransparent;
  float mScale = 1;
  int mRotation = 0;
  int mPivotX = 0;
  int mPivotY = 0;
  int mGlowSize = 0;
  raster::BlurStyle mGlowStyle = raster::BlurStyle::Normal;
  UINT8 mAlpha = raster::kOpaque;
  bool mVisible = true;
  bool mClipChildren = false;
  bool mGroupCache = false;
  bool mBlurBackdrop = false;
  bool mColourMatrixOn = false;
  bool mHasContent = false;
  bool mShowBackgroundImage = false;
  bool mKeepSurface = false;
  bool mOpaqueSurface = false;
  bool mShadowOn = false;
  bool mBorderOn = true;
  bool mFillOn = true;
  bool mGlow = false;
  bool mNeedsRender = false;
  bool mDrawing = false;
  bool mHoldsCaches = false;  // something in the subtree may have a surface

  bool mHitTestable = false;
  bool mFocusable = false;
  bool mNormalState = false;
  bool mForwardKeysToNext = false;
  bool mChainMarkEnabled = false;
  bool mChainMarkOn = false;
};
