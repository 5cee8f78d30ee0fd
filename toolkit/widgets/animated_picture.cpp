/*
 * Shows one image at a time and moves on whenever a short animation finishes. Each finish runs
 * OnCycleEnd, which counts the cycle, adds to the angle, advances the frame and asks for a redraw;
 * Draw then picks the image for that state. Angle and frame both advance, whichever of them is
 * being shown.
 */
#include "toolkit/widgets/animated_picture.h"

#include "toolkit/images/image_cache.h"

namespace {

constexpr UINT32 kDefaultFrameMs = 50;
constexpr UINT32 kFastFrameMs = 33;
constexpr UINT32 kMediumFrameMs = 62;
constexpr UINT32 kSlowFrameMs = 500;
constexpr int kDegreesPerFrame = 24;

// The ids of a series count down from its first frame.
struct FRAME_SERIES {
  UINT16 FirstImage;
  unsigned Count;
};
constexpr FRAME_SERIES kSixFrames{1844, 6};
constexpr FRAME_SERIES kTenFrames{1854, 10};

}  // namespace

CAnimatedPicture::CAnimatedPicture(CElement* Parent) : CWidget(Parent), mAnimation(kDefaultFrameMs) {
  mAnimation.AutoReverse = true;
  mAnimation.OnFinished = [this] { OnCycleEnd(); };
}

void CAnimatedPicture::SetSpeed(PictureSpeed Speed) {
  switch (Speed) {
    case PictureSpeed::SixFrames:
    // These two choose the series; Fast and Faster keep the last one chosen.
    case PictureSpeed::TenFrames: mTenFrames = Speed == PictureSpeed::TenFrames; [[fallthrough]];
    case PictureSpeed::Fast:
    case PictureSpeed::Faster: mAnimation.DurationMs = kFastFrameMs; break;
    case PictureSpeed::Slow: mAnimation.DurationMs = kSlowFrameMs; break;
    case PictureSpeed::Medium: mAnimation.DurationMs = kMediumFrameMs; break;
  }
}

void CAnimatedPicture::Play(bool On) {
  mCycles = 0;
  if (On) {
    mAnimation.Start();
  } else {
    mAnimation.Stop();
    mAngle = 0;
  }
  GetElement()->MarkForRender();
}

void CAnimatedPicture::OnCycleEnd() {
  // OnCycle's handler may let go of the widget, and the members are still used after it returns.
  const auto Guard = KeepAlive();
  OnCycle(++mCycles);
  mAngle = (mAngle + kDegreesPerFrame) % 360;
  mFrame = (mFrame + 1) % (mTenFrames ? kTenFrames : kSixFrames).Count;
  GetElement()->MarkForRender();
}

UINT16 CAnimatedPicture::CurrentImageId() const {
  if (FixedImageId != 0)
    return FixedImageId;
  if (StillImageId != 0)
    return StillImageId;
  // The series may have changed since the frame was counted.
  const FRAME_SERIES& Series = mTenFrames ? kTenFrames : kSixFrames;
  // With ten frames, frame 8 is 1854 - 8 = 1846; after a switch to six it becomes 8 % 6 = 2, so
  // 1842.
  return static_cast<UINT16>(Series.FirstImage - mFrame % Series.Count);
}

void CAnimatedPicture::Draw(raster::Canvas& Canvas) {
  CWidget::Draw(Canvas);
  const raster::Bitmap* Image = GetImageByReference(mLooks[Look::Normal].Image.Package, CurrentImageId());
  if (!Image)
    return;

  const raster::Rect Area = raster::ToRect({0, 0, GetElement()->GetWidth(), GetElement()->GetHeight()});
  // Puts the canvas back on leaving, so the turn stays with this picture.
  const raster::SavedState Saved(Canvas);
  if (FixedImageId != 0 && Rotate)
    Canvas.Rotate(static_cast<float>(mAngle), {Area.Width() / 2, Area.Height() / 2});
  Canvas.DrawBitmapRect(*Image, Image->Bounds(), Area);
}
