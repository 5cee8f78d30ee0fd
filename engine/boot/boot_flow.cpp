#include "engine/boot/boot_flow.h"

#include <algorithm>

#include "engine/boot/boot_failure.h"
#include "engine/boot/boot_flow_table.h"
#include "engine/boot/launch.h"
#include "engine/boot/post_wait.h"
#include "engine/engine_entry.h"
#include "engine/engine_state.h"
#include "engine/graphical_setup.h"
#include "engine/hooks/hooks.h"
#include "engine/input/keys.h"
#include "engine/legacy/legacy_groups.h"
#include "engine/support/events.h"
#include "engine/support/variables.h"
#include "engine/text_screen/console_text.h"
#include "engine/variables/defaults.h"
#include "engine/variables/variable_cache.h"
#include "platform/protocols/engine_settings.h"
#include "platform/uefi/legacy_bios.h"
#include "string_ids.h"

namespace {

bool IsDirectBoot() {
  return gBootFlowValue == BOOT_FLOW::DirectBoot;
}

// Nothing when setup was not entered.
std::optional<EFI_STATUS> RunSetupIfWanted(bool Wanted) {
  gSetupRequested = (Wanted || gSetupRequested) && gAccessLevel != ACCESS_LEVEL::User;
  if (!gSetupRequested)
    return std::nullopt;
  gPostTextAllowed = false;
  gInSetup = true;
  if (gPostPhase != POST_PHASE::BootMenu)
    gPostPhase = POST_PHASE::Setup;
  if (gST->ConIn != nullptr)
    gST->ConIn->Reset(gST->ConIn, false);
  const EFI_STATUS Status = EnterGraphicalSetup();
  SignalProtocolEvent(kAfterSetupGuid);
  gInSetup = false;
  gPostTextAllowed = true;
  return Status;
}

// The leading entries of BootOrder that exist and are active.
OptionOrder ReadBootRun() {
  OptionOrder Order = ReadBootOrder();
  const auto IsActive = [](UINT16 Number) {
    const BOOT_OPTION_RECORD* Option = FindBootOption(Number);
    return Option != nullptr && Option->IsActive();
  };
  Order.erase(std::find_if_not(Order.begin(), Order.end(), IsActive), Order.end());
  return Order;
}

bool IsBootable(UINT16 Number) {
  const BOOT_OPTION_RECORD* Option = FindBootOption(Number);
  if (Option == nullptr || !Option->IsActive())
    return false;
  if (!Option->IsLegacy())
    return true;
  const std::optional<LEGACY_GROUP> Group =
      ReadLegacyGroup(ReadVariableCached(kLegacyOrderVariableIndex), Option->GroupOffset);
  return Group && !Group->Entries.empty() && !IsLegacyEntryDisabled(Group->Entries.front());
}

std::optional<UINT16> TakeBootNext() {
  constexpr const CHAR16* kName = u"BootNext";
  const PoolBuffer Next = ReadVariableAlloc(kName, EFI_GLOBAL_VARIABLE);
  if (Next.size() != sizeof(UINT16))
    return std::nullopt;
  DeleteVariable(kName, EFI_GLOBAL_VARIABLE);
  return *Next.As<UINT16>();
}

// The outermost call of the flow, from the end of the time-out on.
class BootLoop {
 public:
  // Returns only when a direct boot has come back.
  EFI_STATUS Run() {
    for (bool EnterSetup = false;;) {
      mBusyRound = false;
      if (const std::optional<EFI_STATUS> Status = RunSetupIfWanted(EnterSetup)) {
        mResult = *Status;
        mBusyRound = !EFI_ERROR(*Status);
      }
      if (!gPostScreenFlags.NeverBoot && BootSomething() == OUTCOME::DirectBootOver)
        return mResult;
      // Nothing has changed, so the next round would be the same. The first round has yet to offer setup.
      if (std::exchange(EnterSetup, true) && !mBusyRound)
        WaitForKey();
    }
  }

 private:
  enum class OUTCOME { NothingBooted, DirectBootOver };

  OUTCOME BootSomething() {
    InitialiseOnFirstBoot();
    gPostPhase = POST_PHASE::Booting;
    RunHook(HOOK_PROCEED_TO_BOOT);
    if (const std::optional<UINT16> Next = TakeBootNext()) {
      if (IsDirectBoot())
        return OUTCOME::DirectBootOver;
      Boot(*Next, {});
    }

    const OptionOrder Run = ReadBootRun();
    if (!Run.empty() && !gSetupRequested)
      ClosePostTimerEvent();
    for (;;) {
      const bool Tried = BootEach(Run);
      if (Tried && IsDirectBoot())
        return OUTCOME::DirectBootOver;
      mResult = RunBootFlowFallback();
      if (mResult != EFI_NOT_STARTED)
        break;
      if (!Tried)
        ReportNoOption();
      PollHotKeysNotify();
      if (gSetupRequested)
        return OUTCOME::NothingBooted;
      if (!Tried)
        gBootFlowValue = BOOT_FLOW::Normal;
    }
    TellWhatFailed();
    LetLegacyBiosTryForUser();
    return OUTCOME::NothingBooted;
  }

  void InitialiseOnFirstBoot() {
    if (SecretBuffer(ReadVariableCached(kEngineSettingsVariableIndex)).size() >= sizeof(ENGINE_SETTINGS))
      return;
    mResult = CleanUpEngine(LoadDefaultsSequence());
    EnsureVariableCache();
  }

  // Returns whether any option was tried. A direct boot tries only one.
  bool BootEach(std::span<const UINT16> Run) {
    bool Tried = false;
    for (; !Run.empty() && !(Tried && IsDirectBoot()); Run = Run.subspan(1)) {
      if (!IsBootable(Run.front()))
        continue;
      Boot(Run.front(), Run);
      Tried = true;
      if (!std::exchange(mFirstAttemptSignalled, true))
        SignalProtocolEvent(kAfterFirstBootAttemptGuid);
    }
    return Tried;
  }

  void Boot(UINT16 Number, std::span<const UINT16> Order) {
    mResult = BootOptionByNumber(Number, Order);
    mBusyRound = true;
    if (const BOOT_OPTION_RECORD* Option = FindBootOption(Number); Option != nullptr && EFI_ERROR(mResult))
      mFailures.push_back(DescribeFailedBoot(ToConsoleText(Option->Description).c_str(), mResult));
  }

  // Every option has been tried, and setup opens next, or at the user's level the options are tried again once this
  // has been read.
  void TellWhatFailed() {
    if (mFailures.empty())
      return;
    if (gAccessLevel == ACCESS_LEVEL::User)
      mFailures.push_back(GetConsoleText(STR_ADMINISTRATOR_PASSWORD_NEEDED));
    std::u16string Text = mFailures.front();
    for (const std::u16string& Line : std::span(mFailures).subspan(1))
      Text += u"\r\n" + Line;
    mFailures.clear();
    ShowFailedBoots(Text);
  }

  void ReportNoOption() {
    if (gST->ConOut != nullptr) {
      // While the logo shows, the platform keeps console text off the screen.
      SetConsoleScreenMode(CONSOLE_SCREEN_MODE::Text);
      gST->ConOut->OutputString(gST->ConOut, GetConsoleText(STR_NO_BOOT_OPTION).c_str());
    }
    WaitForKey();
  }

  void WaitForKey() {
    WaitForKeyPress();
    PollHotKeysNotify();
    // The poll takes no keys while a request is pending, and one left waiting would end the next wait at once.
    KEY_RECORD Unused;
    ReadKeyAndDropQueue(Unused);
    mBusyRound = true;
  }

  // Anyone else is taken to setup.
  static void LetLegacyBiosTryForUser() {
    if (gAccessLevel != ACCESS_LEVEL::User)
      return;
    if (auto* Bios = LocateProtocol<EFI_LEGACY_BIOS_PROTOCOL>())
      Bios->LegacyBoot(Bios, nullptr, 0, nullptr);
  }

  EFI_STATUS mResult = EFI_UNSUPPORTED;
  bool mBusyRound = false;  // the round has run setup, tried an option or waited for a key
  bool mFirstAttemptSignalled = false;
  std::vector<std::u16string> mFailures;  // since they were last told
};

void EndPostAndBootFlow() {
  gBootFlowValue = BOOT_FLOW::Normal;
  WriteStoredBootFlow(BOOT_FLOW::Normal);
}

EFI_STATUS RunOutermostFlow() {
  const EFI_STATUS Status = RunPost() ? BootLoop().Run() : EFI_UNSUPPORTED;
  EndPostAndBootFlow();
  return Status;
}

}  // namespace

EFI_STATUS RunPostAndBootFlow() {
  const EFI_STATUS Status = ++gFlowDepth == 1 ? RunOutermostFlow() : RunSetupIfWanted(true).value_or(EFI_UNSUPPORTED);
  --gFlowDepth;
  return Status;
}
