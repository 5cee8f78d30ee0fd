#include "engine/input/reading_time.h"

void ReadingTime::Drawn(UINT64 NowMs) {
  if (mPhase != Phase::Drawing)
    return;
  mPhase = Phase::Reading;
  mShownMs = NowMs;
}

bool ReadingTime::Holds(UINT64 NowMs) {
  if (mPhase == Phase::Reading && NowMs - mShownMs >= kQuestionReadingTimeMs)
    mPhase = Phase::Answering;
  return mPhase != Phase::Answering;
}
