#include "toolkit/core/ref.h"

namespace {

// References taken and dropped while an object is being destroyed must not bring the count to zero again.
constexpr unsigned kCountWhileDying = 1u << 30;

}  // namespace

void CWeakLink::PointAt(CRefCounted* Target) {
  if (Target == mTarget)
    return;
  if (mTarget) {
    (mPrevious ? mPrevious->mNext : mTarget->mWeakLinks) = mNext;
    if (mNext)
      mNext->mPrevious = mPrevious;
  }
  mTarget = Target;
  mPrevious = nullptr;
  mNext = Target ? std::exchange(Target->mWeakLinks, this) : nullptr;
  if (mNext)
    mNext->mPrevious = this;
}

void CRefCounted::Release() {
  if (--mRefCount > 0)
    return;
  mRefCount = kCountWhileDying;
  ClearWeakLinks();
  delete this;
}

CRefCounted::~CRefCounted() {
  ClearWeakLinks();
}

void CRefCounted::ClearWeakLinks() {
  while (mWeakLinks)
    mWeakLinks->PointAt(nullptr);
}
