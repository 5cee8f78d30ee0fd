// A picture that steps through a series of frames, or turns one image about its centre.
#pragma once

#include "toolkit/widgets/widget.h"

enum class PictureSpeed : UINT8 {
  SixFrames = 0,  // 33 ms a frame, as are the next three
  TenFrames = 1,
  Fast = 2,
  Faster = 3,
  Slow = 4,    // 500 ms
  Medium = 5,  // 62 ms
};

class CAnimatedPicture : public CWidget {
 public:
  explicit CAnimatedPicture(CElement* Parent);

  void SetSpeed(PictureSpeed Speed);
  // Stopping keeps the frame, and puts a turning image upright.
  void Play(bool On);
  bool IsPlaying() const { return mAnimation.IsRunning(); }
  UINT16 CurrentImageId() const;
  int GetAngle() const { return mAngle; }

  void Draw(raster::Canvas& Canvas) override;
  CElement* GetContentElement() override { return GetElement(); }

  // Either of these takes the place of the frames, from the next Play on. Only the first turns.
  UINT16 FixedImageId = 0;
  UINT16 StillImageId = 0;
  bool Rotate = true;
  // After each frame, with their number since Play.
  Delegate<UINT64> OnCycle;

 private:
  void OnCycleEnd();

  CAnimation mAnimation;
  UINT64 mCycles = 0;
  int mAngle = 0;
  unsigned mFrame = 0;
  bool mTenFrames = false;
};
