// "BiosEventLog": the changes of the last save that had any, as terminated UTF-16 lines under a time stamp.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/uefi/types.h"

// Also that of the favourites and of the front page's tile order.
inline constexpr EFI_GUID kGraphicalSetupVariableGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

inline constexpr UINTN kMaxChangeLineLength = 99;

// Without changes the log stays as it is.
EFI_STATUS WriteEventLog(std::span<const std::u16string> Changes);

std::vector<std::u16string> ReadEventLog();
