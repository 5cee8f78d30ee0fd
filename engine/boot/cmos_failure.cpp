#include "engine/boot/cmos_failure.h"

#include "engine/engine_state.h"
#include "engine/post/bgrt.h"
#include "engine/support/events.h"
#include "engine/support/variables.h"
#include "platform/protocols/cmos_failure.h"
#include "platform/protocols/setup_variable.h"

namespace {

// Returns whether the board itself has a warning pending, which counts only in a direct boot.
bool RunPlatformChecks(CMOS_FAIL_PROMPT_PROTOCOL& Prompt) {
  if (ReadStoredBootFlow() != BOOT_FLOW::DirectBoot) {
    Prompt.RunChecks();
    return false;
  }
  const auto Setup = ReadVariable<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
  if (Setup && Setup->FastBoot != 0 && Setup->FastBootInput != FAST_BOOT_INPUT::None)
    Prompt.RunChecks();
  Prompt.CheckFailed = 0;
  return Setup && Setup->PostWarningPending == 1 && Setup->PostWarning == POST_WARNING::SettingsLost;
}

void AskUser(CMOS_FAIL_PROMPT_PROTOCOL& Prompt) {
  ClearGraphicsScreen();
  ClearBgrtDisplayedFlag();
  UINT8 Answer = 0;
  if (Prompt.Ask(&Answer) != CMOS_FAIL_PROMPT_PROTOCOL::kEnterSetup && Answer != 1)
    return;
  gSetupRequested = true;
  gBootFlowValue = BOOT_FLOW::Normal;
  WriteStoredBootFlow(BOOT_FLOW::Normal);
}

void ClearPendingNotice() {
  auto Flag = ReadVariable<CMOS_FAIL_FLAG>(CMOS_FAIL_FLAG::kName, CMOS_FAIL_FLAG::kGuid);
  if (!Flag || Flag->NoticePending != 1)
    return;
  Flag->NoticePending = 0;
  WriteVariable(CMOS_FAIL_FLAG::kName, CMOS_FAIL_FLAG::kGuid, kStoredRuntimeVariable, *Flag);
}

}  // namespace

void CheckCmosFailure() {
  SignalProtocolEvent(kBeforeCmosCheckGuid);
  auto* Prompt = LocateProtocol<CMOS_FAIL_PROMPT_PROTOCOL>();
  if (Prompt == nullptr)
    return;
  const bool BoardWarns = RunPlatformChecks(*Prompt);
  const auto* Checker = LocateProtocol<CMOS_FAIL_CHECK_PROTOCOL>();
  if (Checker == nullptr || Checker->Check(Prompt) != EFI_SUCCESS)
    return;
  if (Prompt->CheckFailed == 1 || Prompt->SettingsLost == 1 || BoardWarns) {
    AskUser(*Prompt);
    ClearPendingNotice();
  }
}
