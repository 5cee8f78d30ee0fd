#include "engine/boot/post_wait.h"

#include <algorithm>

#include "engine/boot/boot_flow_table.h"
#include "engine/boot/boot_options.h"
#include "engine/boot/cmos_failure.h"
#include "engine/engine_state.h"
#include "engine/graphical_setup.h"
#include "engine/hooks/hooks.h"
#include "engine/password/password.h"
#include "engine/post/consoles.h"
#include "engine/post/version_strings.h"
#include "engine/support/events.h"
#include "engine/support/languages.h"
#include "engine/support/variables.h"
#include "engine/variables/variable_cache.h"
#include "platform/hardware.h"
#include "platform/tsc_frequency.h"

namespace {

constexpr UINT16 kDefaultTimeoutSeconds = 10;
constexpr UINT16 kWaitForEver = 0xFFFF;
constexpr UINT64 kTenthOfASecond = 100 * kTimerUnitsPerMillisecond;
constexpr UINT64 kLongestTimeout = 0xFFFE * kTenthOfASecond;
constexpr UINTN kIdleMicroseconds = 1000;

constexpr UINT16 kKeyboardStatusPort = 0x64;
constexpr UINT8 kKeyboardHasData = 0x01;
constexpr UINT16 kPostCodePort = 0x80;
constexpr UINTN kDirectBootKeyWindowMicroseconds = 1'000'000;

bool IsAnythingRequested() {
  return gSetupRequested || gBootFlowValue != BOOT_FLOW::Normal;
}

// A direct boot has no time-out, so a key that is being held gets a second to be seen.
void GiveHeldKeyAChance() {
  if (gSetupRequested || ReadStoredBootFlow() != BOOT_FLOW::DirectBoot ||
      (IoRead8(kKeyboardStatusPort) & kKeyboardHasData) == 0)
    return;
  ScopedEvent Poll;
  CreateTimerEvent(Poll.Holder(), PollHotKeysNotify, nullptr, TimerPeriodic, kTenthOfASecond);
  IoWrite8(kPostCodePort, IoRead8(kKeyboardStatusPort));
  gBS->Stall(kDirectBootKeyWindowMicroseconds);
  PollHotKeysNotify();
}

void TakeOverFromConsoleNotifications() {
  EnsurePostScreen();
  CheckPasswordAndStartHotKeyPoll();
  EnsureVariableCache();
  CloseEventAndClear(&gHotKeyPollEvent);
  GiveHeldKeyAChance();
  DropToApplicationTpl();
}

UINT16 ReadTimeoutSeconds() {
  if (const PoolBuffer Stored = ReadVariableByIndex(kTimeoutVariableIndex); const auto* Seconds = Stored.As<UINT16>())
    return *Seconds;
  WriteVariableByIndex(kTimeoutVariableIndex, &kDefaultTimeoutSeconds, sizeof(kDefaultTimeoutSeconds));
  return kDefaultTimeoutSeconds;
}

// A boot flow that the platform has stored wins over a hot key, except that a hot key cancels a direct boot.
bool ReconcileEarlyRequest() {
  if (!IsAnythingRequested())
    return true;
  const BOOT_FLOW Stored = ReadStoredBootFlow();
  if (Stored == BOOT_FLOW::DirectBoot && (gBootFlowValue != BOOT_FLOW::DirectBoot || gSetupRequested))
    return false;
  if (Stored == BOOT_FLOW::Normal)
    WriteStoredBootFlow(gBootFlowValue);
  else
    gBootFlowValue = BOOT_FLOW::Normal;
  return true;
}

void WaitForTimeout(UINT16 Seconds) {
  volatile bool Expired = Seconds == 0;
  ScopedEvent Timer;
  if (Seconds != 0 && Seconds != kWaitForEver &&
      EFI_ERROR(CreateTimerEvent(Timer.Holder(), TimeoutNotify, const_cast<bool*>(&Expired), TimerRelative,
                                 std::min(Seconds * kTimerUnitsPerSecond, kLongestTimeout))))
    Expired = true;

  SignalProtocolEvent(kBeforeTimeoutGuid);
  // Done while nobody waits, rather than when a key asks for the setup.
  if (!Expired) {
    GetTscFrequency();
    ReadSetupFilesAhead();
  }
  bool DrawingAhead = !Expired;
  while (!Expired && !IsAnythingRequested()) {
    PollHotKeysNotify();
    RunHook(HOOK_POST_IDLE);
    // A step at a time between looks at the keyboard, so that a key waits for one step at most.
    if (DrawingAhead && !IsAnythingRequested())
      DrawingAhead = DrawSetupGlyphsAhead();
    else
      gBS->Stall(kIdleMicroseconds);
  }
  SignalProtocolEvent(kAfterTimeoutGuid);
}

}  // namespace

bool RunPost() {
  if (ReadVariable<UINT8>(kEnterUpdateName, kEnterUpdateGuid) == 1)
    gBootFlowValue = BOOT_FLOW::UpdateUtility;
  RunHook(HOOK_POST_START);
  TakeOverFromConsoleNotifications();
  EnumerateBootVariables();
  LoadLanguageTable();
  SetVersionStrings();
  gPostPhase = POST_PHASE::Waiting;

  UINT16 Timeout = ReadTimeoutSeconds();
  PollHotKeysNotify();
  if (!ReconcileEarlyRequest())
    return false;
  CheckCmosFailure();

  const EFI_STATUS Verdict = ProcessBootFlow();
  if (Verdict == EFI_NOT_STARTED)
    Timeout = 0;
  if (Verdict == EFI_UNSUPPORTED) {
    Timeout = Timeout != 0 ? kWaitForEver : 0;
    gPostScreenFlags.NeverBoot = true;
  }
  if (gBootFlowValue != BOOT_FLOW::DirectBoot)
    gBootFlowValue = BOOT_FLOW::Normal;
  else if (gAccessLevel == ACCESS_LEVEL::None && GetPasswordState().User)
    return false;

  WaitForTimeout(Timeout);
  if (!gPostScreenFlags.NeverBoot && gBootFlowValue != BOOT_FLOW::Normal) {
    WriteStoredBootFlow(gBootFlowValue);
    ProcessBootFlow();
  }
  return true;
}
