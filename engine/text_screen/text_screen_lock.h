// Tells timer notifications that they have interrupted a change of the text screen.
#pragma once

#include <atomic>

class TextScreenLock {
 public:
  TextScreenLock() { ++gHolders; }
  ~TextScreenLock() { --gHolders; }
  TextScreenLock(const TextScreenLock&) = delete;
  TextScreenLock& operator=(const TextScreenLock&) = delete;

  // A notification that finds the lock held cannot wait for it, and has to come back later.
  static bool IsHeld() { return gHolders != 0; }

 private:
  static inline std::atomic<unsigned> gHolders = 0;
};
