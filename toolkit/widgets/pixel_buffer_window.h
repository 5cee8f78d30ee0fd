// A small window that shows the frame of a hosted-graphics client, and can be dragged by the band above it.
#pragma once

#include "platform/protocols/hosted_graphics.h"
#include "toolkit/widgets/widget.h"

class CPixelBufferWindow : public CWidget {
 public:
  // Only a window on the page layer gets the pointer. The client is borrowed, and may be null.
  CPixelBufferWindow(CElement* Parent, HOSTED_GRAPHICS_PROTOCOL* Client);

  // Each moves and sizes the window to the client's frame. The first asks the client for the pixels; the second takes
  // a whole frame from the caller. A frame larger than the screen, or pixels of another size, are not shown.
  void Refresh();
  void Refresh(std::span<const raster::Pixel> Pixels);
  // What it shows, or null before the first refresh.
  const raster::Bitmap* GetPicture() const { return mPicture->GetBackgroundImage(); }
  bool IsBeingDragged() const { return Draggable; }

  CElement* GetContentElement() override { return mPicture; }
  void OnPointerDown(const POINTER_EVENT& Event) override;
  void OnPointerUp(const POINTER_EVENT& Event) override;
  void OnHover(const POINTER_EVENT&) override {}
  void OnPointerLeave(const POINTER_EVENT&) override {}
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  bool FollowFrame();
  size_t PixelCount() const;
  void ShowPixels(std::vector<raster::Pixel> Pixels);

  HOSTED_GRAPHICS_PROTOCOL* const mClient;
  CElement* const mPicture;
  int mTitleHeight = 15;
};
