// How long a question is on the screen before it takes an answer. Nobody reads and decides faster, so a key or a click
// that comes sooner was meant for what the screen showed before: typed ahead, held, or the second click of a double
// click. Shared by the graphical toolkit and the engine's text-mode dialogs.
#pragma once

#include "platform/uefi/types.h"

inline constexpr UINT64 kQuestionReadingTimeMs = 500;

// Holds a question's input back until the question has been on the screen for the reading time. Keys carry no time
// of their own, so what is read meanwhile counts as come meanwhile and is dropped, however late the platform hands
// it over; the owner keeps reading, so that a stroke typed ahead cannot wait in a queue until the time is up.
class ReadingTime {
 public:
  // The question is about to be drawn. From now on input is held.
  void Begin() { mPhase = Phase::Drawing; }
  // A frame is on the screen. Only the first after Begin starts the reading time.
  void Drawn(UINT64 NowMs);
  // Whether input that is read now is to be dropped.
  bool Holds(UINT64 NowMs);

 private:
  enum class Phase { Answering, Drawing, Reading };

  Phase mPhase = Phase::Answering;
  UINT64 mShownMs = 0;
};
