/*
 * Links every update into one list, newest at the head, and runs the dirty ones in passes.
 */
#include "toolkit/core/deferred_update.h"

namespace {

CDeferredUpdate* gNewestUpdate = nullptr;
bool gUpdatesPending = false;

}  // namespace

CDeferredUpdate::CDeferredUpdate(CRefCounted& Owner, Delegate<> Action)
    : mOwner(&Owner), mAction(Action), mNext(std::exchange(gNewestUpdate, this)) {
  if (mNext)
    mNext->mPrevious = this;
}

CDeferredUpdate::~CDeferredUpdate() {
  (mPrevious ? mPrevious->mNext : gNewestUpdate) = mNext;
  if (mNext)
    mNext->mPrevious = mPrevious;
}

void CDeferredUpdate::MarkDirty() {
  mDirty = true;
  gUpdatesPending = true;
}

void CDeferredUpdate::Invoke() {
  if (const Ref<CRefCounted> Owner = mOwner.Get())
    mAction();
}

void RunDeferredUpdates() {
  // The flag is cleared before the walk, so an update marked by an action, even behind the current
  // node, brings another pass.
  while (std::exchange(gUpdatesPending, false)) {
    // The reference keeps the node in the list, whatever its action destroys.
    for (Ref<CDeferredUpdate> Node = gNewestUpdate; Node; Node = Node->mNext) {
      // Cleared before the action, which may mark its own update again.
      if (std::exchange(Node->mDirty, false))
        Node->Invoke();
    }
  }
}
