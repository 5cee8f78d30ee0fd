/*
 * Simulates the machine's time, and with it stalls, timers, the real-time clock, the watchdog
 * setting and resets. Simulated time moves when code waits or a test calls RunFor, not with the
 * host's clock. The code under test may run as a body on a thread of its own, but the test and the
 * body take turns, so one of them works on the shared state while the other waits. RunFor sets a
 * deadline and gives the body the turn, and gets it back once the body has waited up to the
 * deadline, finished or stopped the machine.
 */
#include "tests/host/rig/clock.h"

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>

#include "engine/input/reading_time.h"
#include "tests/host/rig/internal.h"

namespace rig {
namespace {

constexpr Duration kPollTime = 1ms;
constexpr Duration kConditionInterval = 10ms;
constexpr Duration kLongestUnattendedRun = 20min;
// Timers count in units of 100 ns and the clock in microseconds, so 1 ms is 10,000 timer units.
constexpr UINT64 kTimerUnitsPerMicrosecond = 10;
constexpr std::time_t kPowerOnTime = 1'773'480'413;
constexpr Duration kAimingTime = std::chrono::milliseconds(kQuestionReadingTimeMs) + 100ms;

enum class Turn { Test, Body };

struct CLOCK {
  Duration Now{};
  Duration Deadline{};
  // The last moment at which the test had control or one of its actions ran. Wait measures from
  // here to detect an endless wait.
  Duration LastAttended{};
  Duration LastPress = -kAimingTime;
  // Ordered by due time. Actions due at the same moment run in the order they were added.
  std::multimap<Duration, std::function<void()>> Actions;
  std::time_t RealTimeAtPowerOn = kPowerOnTime;
  UINTN WatchdogSeconds = 0;

  std::mutex Mutex;
  std::condition_variable TurnChanged;
  Turn Current = Turn::Test;
  // A body that a new boot has left behind waits for a turn of its own generation, which never comes again.
  UINTN Generation = 0;
  bool BodyAlive = false;
  bool BodyFinished = false;

  std::optional<EFI_RESET_TYPE> Reset;
  bool Halted = false;
};

// Tells Wait and StopMachine which of the two threads they run on.
thread_local bool gInBody;
thread_local UINTN gBodyGeneration;

CLOCK& Clock() {
  return Lasting<CLOCK>();
}

void GiveTurn(Turn Next) {
  std::lock_guard Lock(Clock().Mutex);
  Clock().Current = Next;
  Clock().TurnChanged.notify_all();
}

void AwaitTurn(Turn Own) {
  std::unique_lock Lock(Clock().Mutex);
  Clock().TurnChanged.wait(
      Lock, [Own] { return Clock().Current == Own && (Own == Turn::Test || Clock().Generation == gBodyGeneration); });
}

// Notifications may stall and so re-enter, which is why time is read afresh in each round.
void Advance(Duration Length) {
  CLOCK& State = Clock();
  const Duration End = State.Now + Length;
  for (;;) {
    while (!State.Actions.empty() && State.Actions.begin()->first <= State.Now) {
      State.LastAttended = State.Now;
      // The action leaves the map before it runs. If it waits, and so enters Advance again, it is
      // not run twice, and the extracted node keeps it alive until it returns.
      State.Actions.extract(State.Actions.begin()).mapped()();
    }
    const UINT64 NextTimer = FireTimers(State.Now.count() * kTimerUnitsPerMicrosecond);
    if (State.Now >= End)
      return;
    // The division rounds down, so one microsecond is added to land past the timer. One due at 25
    // units gives 3 microseconds, or 30 units; at 2 it would not be due yet and the loop would not
    // get on.
    Duration Next = std::min(End, Duration(NextTimer / kTimerUnitsPerMicrosecond + 1));
    if (!State.Actions.empty())
      Next = std::min(Next, State.Actions.begin()->first);
    State.Now = std::max(State.Now, Next);
  }
}

void Wait(Duration Length) {
  Advance(Length);
  // The whole wait has passed by now, so a long stall can carry the body beyond its deadline.
  if (gInBody && Clock().Now >= Clock().Deadline) {
    GiveTurn(Turn::Test);
    AwaitTurn(Turn::Body);
  } else if (!gInBody && Clock().Now - Clock().LastAttended > kLongestUnattendedRun) {
    // This covers waits on the test's own thread, where no deadline takes control away from the
    // code. An action that runs starts the 20 minutes again.
    Fatal("the code under test waits for ever");
  }
}

[[noreturn]] void StopMachine() {
  if (!gInBody)
    throw MachineStopped();
  // The caller must not go on after a reset. On the test's thread an exception leaves the code;
  // here the turn goes back and the thread sleeps for good, so its stack is not unwound.
  Clock().BodyAlive = false;
  GiveTurn(Turn::Test);
  for (;;)
    std::this_thread::sleep_for(1h);
}

std::time_t SecondsSincePowerOn() {
  return std::chrono::duration_cast<std::chrono::seconds>(Clock().Now).count();
}

EFI_STATUS GetTime(EFI_TIME* Time, EFI_TIME_CAPABILITIES*) {
  const std::time_t Seconds = Clock().RealTimeAtPowerOn + SecondsSincePowerOn();
  std::tm Fields;
  gmtime_r(&Seconds, &Fields);
  *Time = {.Year = UINT16(Fields.tm_year + 1900),
           .Month = UINT8(Fields.tm_mon + 1),
           .Day = UINT8(Fields.tm_mday),
           .Hour = UINT8(Fields.tm_hour),
           .Minute = UINT8(Fields.tm_min),
           .Second = UINT8(Fields.tm_sec),
           .TimeZone = EFI_UNSPECIFIED_TIMEZONE};
  return EFI_SUCCESS;
}

EFI_STATUS SetTime(const EFI_TIME* Time) {
  std::tm Fields{Time->Second, Time->Minute, Time->Hour, Time->Day, Time->Month - 1, Time->Year - 1900};
  const std::time_t Seconds = timegm(&Fields);
  // timegm carries a field that is out of range into the next one.
  const bool Valid = Fields.tm_sec == Time->Second && Fields.tm_min == Time->Minute && Fields.tm_hour == Time->Hour &&
                     Fields.tm_mday == Time->Day && Fields.tm_mon == Time->Month - 1;
  // A day 30 in month 2, for example, comes back from timegm in March and is refused.
  if (!Valid || Time->Year < 1900 || Time->Year > 9999)
    return EFI_INVALID_PARAMETER;
  // Stored as an offset: a time set 5 seconds after power-on is kept 5 seconds earlier, so GetTime
  // gives it back at once and runs on from there.
  Clock().RealTimeAtPowerOn = Seconds - SecondsSincePowerOn();
  return EFI_SUCCESS;
}

}  // namespace

void ProvideClock(EFI_BOOT_SERVICES& Boot, EFI_RUNTIME_SERVICES& Runtime) {
  Boot.Stall = [](UINTN Microseconds) {
    Wait(Duration(Microseconds));
    return EFI_SUCCESS;
  };
  Boot.SetWatchdogTimer = [](UINTN Seconds, UINT64, UINTN, const CHAR16*) {
    Clock().WatchdogSeconds = Seconds;
    return EFI_SUCCESS;
  };
  Runtime.GetTime = GetTime;
  Runtime.SetTime = SetTime;
  Runtime.ResetSystem = [](EFI_RESET_TYPE Type, EFI_STATUS, UINTN, const void*) {
    Clock().Reset = Type;
    StopMachine();
  };
}

void Idle() {
  Wait(kPollTime);
}

void Halt() {
  Clock().Halted = true;
  StopMachine();
}

Duration Now() {
  return Clock().Now;
}

// Returns how long to wait before the next press and books the press for that moment, so the
// caller must really wait that long. The result is zero once the aiming time has passed since the
// last press, and for the first press.
Duration TimeToAimNextPress() {
  CLOCK& State = Clock();
  const Duration Left = std::max(State.LastPress + kAimingTime - State.Now, Duration{});
  State.LastPress = State.Now + Left;
  return Left;
}

void Start(std::function<void()> Body) {
  if (Clock().BodyAlive)
    Fatal("the last started body is still running");
  Clock().BodyAlive = true;
  Clock().BodyFinished = false;
  std::thread([Body = std::move(Body), Generation = Clock().Generation]() mutable {
    gInBody = true;
    gBodyGeneration = Generation;
    AwaitTurn(Turn::Body);
    // The function is moved out and destroyed as soon as it returns, so its captures are gone
    // before the test gets the turn.
    std::exchange(Body, nullptr)();
    Clock().BodyAlive = false;
    Clock().BodyFinished = true;
    GiveTurn(Turn::Test);
  }).detach();
  // The new thread waits for a turn. This lets it run up to its first wait, as the deadline is the
  // present moment.
  RunFor(0ms);
}

bool Finished() {
  return Clock().BodyFinished;
}

bool BodyRunning() {
  return Clock().BodyAlive;
}

void RestartClock() {
  CLOCK& State = Clock();
  // Raised first, so that a body still waiting for a turn no longer matches and stays asleep.
  ++State.Generation;
  State.BodyAlive = false;
  State.BodyFinished = false;
  State.Actions.clear();
  State.Reset.reset();
  State.Halted = false;
  State.WatchdogSeconds = 0;
  State.Now = State.Deadline = State.LastAttended = {};
  State.LastPress = -kAimingTime;
  State.RealTimeAtPowerOn = kPowerOnTime;
}

void RunFor(Duration Length) {
  CLOCK& State = Clock();
  State.Deadline = State.Now + Length;
  if (State.BodyAlive) {
    GiveTurn(Turn::Body);
    AwaitTurn(Turn::Test);
  }
  // A stopped machine runs no timers or actions, so time just jumps to the deadline. Otherwise the
  // time the body has left over is passed here.
  if (State.Reset || State.Halted)
    State.Now = std::max(State.Now, State.Deadline);
  else if (State.Now < State.Deadline)
    Advance(State.Deadline - State.Now);
  State.LastAttended = State.Now;
}

bool RunUntil(const std::function<bool()>& Condition, Duration Limit) {
  // The condition is tested before any time passes and then every 10 ms, with a last test once the
  // limit is reached.
  for (const Duration End = Now() + Limit; !Condition(); RunFor(kConditionInterval)) {
    if (Now() >= End)
      return false;
  }
  return true;
}

// The action runs on whichever thread is moving time on when it falls due, which may be the
// body's.
void After(Duration Delay, std::function<void()> Action) {
  Clock().Actions.emplace(Now() + Delay, std::move(Action));
}

std::optional<EFI_RESET_TYPE> RequestedReset() {
  return Clock().Reset;
}

bool Halted() {
  return Clock().Halted;
}

UINTN WatchdogSeconds() {
  return Clock().WatchdogSeconds;
}

}  // namespace rig
