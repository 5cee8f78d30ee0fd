// Work that follows a change once, at the end of the loop's pass, however often the change was made.
#pragma once

#include "toolkit/core/delegate.h"
#include "toolkit/core/ref.h"

// Usually made through CElement::AddAttachment, which marks it dirty on the element's changes.
class CDeferredUpdate : public CRefCounted {
 public:
  // The action is not run once its owner has been destroyed.
  CDeferredUpdate(CRefCounted& Owner, Delegate<> Action);

  void MarkDirty();
  bool IsOwnedBy(const CRefCounted& Owner) const { return mOwner == &Owner; }

 private:
  friend void RunDeferredUpdates();

  ~CDeferredUpdate() override;
  void Invoke();

  Weak<CRefCounted> mOwner;
  Delegate<> mAction;
  bool mDirty = false;
  CDeferredUpdate* mPrevious = nullptr;
  CDeferredUpdate* mNext = nullptr;
};

// Runs every dirty update, the newest first, until none is left dirty.
void RunDeferredUpdates();
