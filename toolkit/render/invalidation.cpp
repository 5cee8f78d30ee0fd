#include "toolkit/render/invalidation.h"

#include "toolkit/core/loop.h"
#include "toolkit/render/compositor.h"
#include "toolkit/render/display.h"

CInvalidationManager::CInvalidationManager() {
  RegisterFrameCallback(FrameStage::Render, [this] { Render(); });
  RegisterFrameCallback(FrameStage::Compose, [this] { Compose(); });
}

void CInvalidationManager::SetRoot(CElement* Root) {
  mRoot = Root;
  // The whole frame is composed before it is shown, so a frame of the right size is kept as it is.
  if (!Root)
    mFrame = raster::Bitmap();
  else if (mFrame.Width() != Root->GetWidth() || mFrame.Height() != Root->GetHeight())
    mFrame = raster::Bitmap(Root->GetWidth(), Root->GetHeight());
  mFrame.SetOpaque(true);
  mDirty.Clear();
  InvalidateScreen();
  RequestFrame(FrameStage::Render);
}

void CInvalidationManager::AddDirtyRect(const raster::IntRect& Area) {
  mDirty.Add(Area, GetScreenRect());
  if (!mDirty.Rects().empty())
    RequestFrame(FrameStage::Compose);
}

void CInvalidationManager::Render() {
  if (const Ref<CElement> Root = mRoot.Get())
    Root->RenderCaches();
}

void CInvalidationManager::Compose() {
  if (!mRoot)
    return;
  // A blur takes in the whole frame, both while it is there and when it goes.
  const bool Blurred = CCompositor::BlursBackdrop(*mRoot);
  if (std::exchange(mBlurred, Blurred) || Blurred)
    mDirty.Add(GetScreenRect(), GetScreenRect());

  for (const raster::IntRect& Area : mDirty.Rects())
    CCompositor::ComposeFrame(*mRoot, mFrame, Area);
  if (!mHoldFlush)
    GetDisplay().FlushDirtyRects(mFrame, mDirty.Rects());
  mDirty.Clear();
  ++mFramesComposed;
}

CInvalidationManager& GetInvalidationManager() {
  static CInvalidationManager& Instance = *new CInvalidationManager;
  return Instance;
}
