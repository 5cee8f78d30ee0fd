/*
 * Works the setup with keys, wheel and pointer drawn from one seeded generator. After each action
 * the loop waits until the queued keys are read or setup has ended, and enters setup again in the
 * second case. Keys left unread count as a hang, which saves a screenshot and traps.
 */
#include "tests/host/fuzz/random_use.h"

#include <random>

#include "tests/host/rig/whole_setup.h"

using namespace std::chrono_literals;

namespace {

constexpr UINT16 kMovingKeys[] = {SCAN_UP,    SCAN_DOWN, SCAN_DOWN, SCAN_DOWN,    SCAN_LEFT,
                                  SCAN_RIGHT, SCAN_HOME, SCAN_END,  SCAN_PAGE_UP, SCAN_PAGE_DOWN};
// Repeats are weights: Enter is 6 of these 19 characters.
constexpr std::u16string_view kCharacters = u"\r\r\r\r\r\r\t\t\b +-.0159aF";

class RandomUser {
 public:
  explicit RandomUser(unsigned Seed) : mRandom(Seed) {}

  void Act(rig::WholeSetup& Setup) {
    // One draw from 0 to 99 picks the action: 35 in 100 are moving keys, 20 clicks and 8 drags.
    const unsigned Choice = Below(100);
    if (Choice < 35) {
      rig::QueueKey(kMovingKeys[Below(std::size(kMovingKeys))]);
    } else if (Choice < 60) {
      rig::QueueKey(SCAN_NULL, kCharacters[Below(kCharacters.size())]);
    } else if (Choice < 64) {
      rig::QueueKey(SCAN_ESC);
    } else if (Choice < 68) {
      // Covers the scan codes from Insert up to the one before Esc, one in eight with Ctrl.
      rig::QueueKey(SCAN_INSERT + Below(SCAN_ESC - SCAN_INSERT), 0, Below(8) ? 0 : EFI_LEFT_CONTROL_PRESSED);
    } else if (Choice < 72) {
      Setup.Wheel(Below(2) ? 1 : -1);
    } else {
      Press(Setup, Choice < 92 ? 0 : 1 + Below(3));
    }
    rig::RunFor(Below(20) ? 3ms : 300ms);
  }

 private:
  unsigned Below(unsigned Limit) { return mRandom() % Limit; }

  // A click, or with further moves a drag.
  void Press(rig::WholeSetup& Setup, unsigned Moves) {
    for (unsigned Move = 0; Move <= Moves; ++Move) {
      const int X = Below(rig::DisplaySize().Width);
      Setup.MoveTo(X, Below(rig::DisplaySize().Height));
      Setup.SetButton(true);
    }
    Setup.SetButton(false);
  }

  std::mt19937 mRandom;
};

}  // namespace

void UseSetupAtRandom(unsigned Seed, unsigned ActionCount) {
  for (UINT16 Number = 1; Number <= 3; ++Number)
    rig::AddBootOption(Number, u"Loader " + rig::Widen(std::to_string(Number)));
  rig::Volume::AddUsbStick().AddFile(u"\\folder\\junk.cap", rig::Bytes(100, 1));
  // A reset asked for by setup must return here, so that the run can go on.
  gRT->ResetSystem = [](auto...) {};
  rig::WholeSetup Setup;
  Setup.Enter();

  RandomUser User(Seed);
  for (unsigned Action = 0; Action < ActionCount; ++Action) {
    if (rig::Finished())
      Setup.Enter();
    User.Act(Setup);
    if (!rig::RunUntil([] { return rig::QueuedKeyCount() == 0 || rig::Finished(); })) {
      rig::SaveScreenshot("random_use_hang");
      __builtin_trap();  // setup has stopped reading keys
    }
  }
}
