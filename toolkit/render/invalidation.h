// Collects what has changed and brings the screen up to date in the loop's frame stages. Rendering draws elements into
// their own surfaces; composition blends those into the frame, inside the dirty rectangles only, and shows them.
#pragma once

#include "toolkit/core/element.h"
#include "toolkit/render/dirty_region.h"

class CInvalidationManager {
 public:
  CInvalidationManager();

  // Makes a frame of the root's size, all of it dirty. Null frees the frame.
  void SetRoot(CElement* Root);
  CElement* GetRoot() const { return mRoot; }
  raster::IntRect GetScreenRect() const { return mFrame.Bounds(); }
  // What the display shows, as of the last composition. Every pixel is opaque.
  const raster::Bitmap& GetFrame() const { return mFrame; }

  void AddDirtyRect(const raster::IntRect& Area);
  // Whether the next composition repaints the whole screen anyway, as it does while a screen is built: then no dirty
  // area needs working out.
  bool IsScreenDirty() const { return mDirty.Covers(GetScreenRect()); }
  // For when something else has drawn on the display.
  void InvalidateScreen() { AddDirtyRect(GetScreenRect()); }
  // Composes without showing the result.
  void SetHoldFlush(bool Hold) { mHoldFlush = Hold; }
  // Counts the compositions, so that input can tell whether the screen has changed since it came.
  UINT64 GetFramesComposed() const { return mFramesComposed; }

 private:
  void Render();
  void Compose();

  Weak<CElement> mRoot;
  raster::Bitmap mFrame;
  CDirtyRegion mDirty;
  bool mHoldFlush = false;
  bool mBlurred = false;
  UINT64 mFramesComposed = 0;
};

CInvalidationManager& GetInvalidationManager();
