// Tells the owner of a string question which key has committed it.
#pragma once

#include "platform/uefi/types.h"

inline constexpr UINT64 kStringStepPlus = 1;
inline constexpr UINT64 kStringStepMinus = 2;

// Holds the key's bit while an edit box commits because of "+" or "-". Other drivers read it through BoardGetValue.
inline UINT64 gStringStepKey = 0;
