// The fan chip's registers and the fan settings, as a test sees them.
#pragma once

#include <gmock/gmock.h>

#include "engine/board_hooks/board_helper.h"
#include "platform/protocols/fan_control.h"
#include "platform/protocols/fan_variables.h"
#include "tests/host/actions/setup_fixture.h"

inline std::vector<int> ChipRegisters(UINT8 Bank, std::initializer_list<UINT8> Registers) {
  std::vector<int> Values;
  for (const UINT8 Register : Registers) {
    UINT8 Value = 0;
    // Needs the protocol to be installed, as the pointer is used directly; a test that removes the
    // chip cannot call this.
    LocateProtocol<FAN_CONTROL_PROTOCOL>()->ReadRegister(Bank, Register, &Value);
    Values.push_back(Value);
  }
  return Values;
}

// Refers to the cached variable itself, so it shows edits before any save.
inline BREEZE_VARIABLE& CachedBreeze() {
  return *FindCachedVariable<BREEZE_VARIABLE>(kBreezeVariableName, kSetupVariableGuid);
}

// Returns a copy of what storage holds and needs the variable to exist there.
inline BREEZE_VARIABLE StoredBreeze() {
  return *rig::VariableAs<BREEZE_VARIABLE>(kBreezeVariableName, kSetupVariableGuid);
}
