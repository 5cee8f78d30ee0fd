#include "gsetup/readouts/tuning_mode.h"

#include <optional>

#include "engine/board_hooks/board_helper.h"
#include "engine/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "platform/protocols/board_variables.h"

namespace {

struct TUNING_SWITCHES {
  UINT8 PowerSaving;
  UINT8 PerformanceBoost;

  bool operator==(const TUNING_SWITCHES&) const = default;
};

std::optional<TUNING_SWITCHES> gKnownSwitches;

SETUP_VARIABLE* CachedSetup() {
  return FindCachedVariable<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
}

OVERCLOCK_VARIABLE* CachedStore() {
  return FindCachedVariable<OVERCLOCK_VARIABLE>(kOverclockVariableName, kOverclockVariableGuid);
}

std::optional<TUNING_SWITCHES> ReadSwitches() {
  if (const OVERCLOCK_VARIABLE* Store = CachedStore())
    return TUNING_SWITCHES{Store->PowerSaving, Store->PerformanceBoost};
  return std::nullopt;
}

void ApplyTuningModeToOverclockStore(TUNING_MODE Mode) {
  OVERCLOCK_VARIABLE* Store = CachedStore();
  if (!Store || Mode == TUNING_MODE::Customized)
    return;
  Store->PowerSaving = Mode == TUNING_MODE::PowerSaving;
  Store->PerformanceBoost = Mode == TUNING_MODE::Optimal;
  RememberOverclockState();
}

}  // namespace

TUNING_MODE ReadTuningMode() {
  const SETUP_VARIABLE* Setup = CachedSetup();
  if (!Setup)
    return TUNING_MODE::Normal;
  return Setup->TuningMode < TUNING_MODE::Customized ? Setup->TuningMode : TUNING_MODE::Customized;
}

void SetTuningMode(TUNING_MODE Mode) {
  SETUP_VARIABLE* Setup = CachedSetup();
  if (!Setup || Setup->TuningMode == Mode)
    return;
  Setup->TuningMode = Mode;
  ApplyTuningModeToOverclockStore(Mode);
  gResetRequired = true;
}

void LoadDefaultTuningMode() {
  if (SETUP_VARIABLE* Setup = CachedSetup())
    GetCachedValue(kSetupVariableIndex, offsetof(SETUP_VARIABLE, TuningMode), sizeof(TUNING_MODE), &Setup->TuningMode,
                   true);
  RememberOverclockState();
}

void RememberOverclockState() {
  gKnownSwitches = ReadSwitches();
}

void CheckOverclockChange() {
  if (!gKnownSwitches)
    RememberOverclockState();
  if (SETUP_VARIABLE* Setup = CachedSetup(); Setup && ReadSwitches() != gKnownSwitches)
    Setup->TuningMode = TUNING_MODE::Customized;
}
