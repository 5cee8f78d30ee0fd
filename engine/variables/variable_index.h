// The variables that the setup data lists first, and that the engine addresses by their index.
#pragma once

#include "platform/uefi/types.h"

inline constexpr UINT32 kSetupVariableIndex = 0;
// Holds a language code; questions see its position in the language table.
inline constexpr UINT32 kLanguageVariableIndex = 1;
inline constexpr UINT32 kTimeoutVariableIndex = 2;
inline constexpr UINT32 kUserDefaultsVariableIndex = 3;
inline constexpr UINT32 kDynamicLabelsVariableIndex = 4;
inline constexpr UINT32 kEngineSettingsVariableIndex = 5;
inline constexpr UINT32 kDriveSecurityVariableIndex = 6;
// In the three orders as edited, a disabled entry is the placeholder.
inline constexpr UINT32 kBootOrderVariableIndex = 7;
inline constexpr UINT32 kLegacyOrderVariableIndex = 8;
inline constexpr UINT32 kDeleteBootOptionVariableIndex = 9;
inline constexpr UINT32 kBootOptionCountVariableIndex = 11;
inline constexpr UINT32 kBootMenuCountVariableIndex = 12;
inline constexpr UINT32 kLegacyMemberCountVariableIndex = 15;
inline constexpr UINT32 kDynamicPageCountVariableIndex = 18;
inline constexpr UINT32 kDriverOptionCountVariableIndex = 22;
inline constexpr UINT32 kDriverOrderVariableIndex = 23;
inline constexpr UINT32 kDeleteDriverOptionVariableIndex = 25;

// A change of one of these is bookkeeping, not a change by the user.
constexpr bool IsInternalVariable(UINT32 Index) {
  return Index == kDynamicLabelsVariableIndex || (Index >= 9 && Index <= 15) || (Index >= 17 && Index <= 20) ||
         Index == kDriverOptionCountVariableIndex || (Index >= 24 && Index <= 30);
}
