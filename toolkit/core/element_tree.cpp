// An element's life, its place in the tree and its attachments.
#include "toolkit/core/element.h"

#include "toolkit/render/surface.h"

CElement::CElement(CElement* Parent) {
  if (!Parent)
    return;
  mTextColour = Parent->mTextColour;
  Parent->AppendChild(this);
}

// The parent's reference is gone, so the element has left the screen already and nobody needs telling.
CElement::~CElement() {
  if (mController)
    mController->mElement = nullptr;
  mLayoutObject = nullptr;
  while (CElement* Child = mFirstChild) {
    UnlinkChild(Child);
    Child->mParent = nullptr;
    Child->Release();
  }
}

bool CElement::Contains(const CElement* Other) const {
  while (Other && Other != this)
    Other = Other->mParent;
  return Other != nullptr;
}

CElement* CElement::FindById(UINT32 Id) {
  if (mId == Id)
    return this;
  for (CElement& Child : Children()) {
    if (CElement* Found = Child.FindById(Id))
      return Found;
  }
  return nullptr;
}

void CElement::SetController(CController* Controller) {
  if (mController)
    mController->mElement = nullptr;
  mController = Controller;
  if (mController)
    mController->mElement = this;
}

// A null Before is the end of the list.
void CElement::LinkChild(CElement* Child, CElement* Before) {
  CElement*& Previous = Before ? Before->mPrevSibling : mLastChild;
  Child->mPrevSibling = Previous;
  Child->mNextSibling = Before;
  (Previous ? Previous->mNextSibling : mFirstChild) = Child;
  Previous = Child;
}

void CElement::UnlinkChild(CElement* Child) {
  (Child->mPrevSibling ? Child->mPrevSibling->mNextSibling : mFirstChild) = Child->mNextSibling;
  (Child->mNextSibling ? Child->mNextSibling->mPrevSibling : mLastChild) = Child->mPrevSibling;
  Child->mPrevSibling = nullptr;
  Child->mNextSibling = nullptr;
}

CElement* CElement::AppendChild(CElement* Child) {
  Child->AddRef();
  if (Child->mParent)
    Child->mParent->RemoveChild(Child);
  LinkChild(Child, nullptr);
  Child->mParent = this;

  const bool TakesChildOrigin = mChildOrigin && !Child->mPositionOrigin && !Child->mIgnoreParentOrigin;
  Child->mPositionOrigin = TakesChildOrigin ? mChildOrigin.Get() : this;
  Child->UpdateAbsolutePositions();
  Child->InvalidateBounds();
  Child->MarkForRender();
  return Child;
}

void CElement::NotifyLayoutChildAdded(CElement* Child) {
  if (!mLayoutObject)
    return;
  mLayoutObject->OnChildAdded(*this, *Child);
  RunLayoutObject();
}

void CElement::RemoveChild(CElement* Child) {
  if (!Child || Child->mParent != this)
    return;
  Child->InvalidateBounds();
  UnlinkChild(Child);
  Child->mParent = nullptr;
  Child->mPositionOrigin = nullptr;
  Child->UpdateAbsolutePositions();
  if (mLayoutObject) {
    mLayoutObject->OnChildRemoved(*this, *Child);
    ArrangeAfterChildChange();
  }
  Child->Release();
}

void CElement::MoveChild(CElement* Child, CElement* Before) {
  if (Child->mParent != this || Child == Before || Child->mNextSibling == Before)
    return;
  UnlinkChild(Child);
  LinkChild(Child, Before);
  Child->InvalidateBounds();
}

void CElement::BringChildToFront(CElement* Child) {
  MoveChild(Child, nullptr);
}

void CElement::SendChildToBack(CElement* Child) {
  MoveChild(Child, mFirstChild);
}

void CElement::RaiseSelf() {
  if (!mParent)
    return;
  mParent->BringChildToFront(this);
  NotifyAttachments(ChangeMask::Raised);
}

void CElement::LowerSelf() {
  if (mParent)
    mParent->SendChildToBack(this);
}

// Working backward moves, and so repaints, only the children that are out of place.
void CElement::ReorderChildren(std::span<CElement* const> Order) {
  CElement* Next = nullptr;
  for (size_t Index = Order.size(); Index-- > 0;) {
    CElement* Child = Order[Index];
    if (Child->mParent != this)
      continue;
    MoveChild(Child, Next);
    Next = Child;
  }
}

void CElement::AddAttachment(ChangeMask Mask, CRefCounted& Owner, Delegate<> Action) {
  mAttachments.push_back({new CDeferredUpdate(Owner, Action), Mask});
}

void CElement::RemoveAttachments(const CRefCounted& Owner) {
  std::erase_if(mAttachments, [&](const ATTACHMENT& Attachment) { return Attachment.Update->IsOwnedBy(Owner); });
}

void CElement::NotifyAttachments(ChangeMask Change) {
  for (const ATTACHMENT& Attachment : mAttachments) {
    if (static_cast<UINT8>(Attachment.Mask) & static_cast<UINT8>(Change))
      Attachment.Update->MarkDirty();
  }
}
