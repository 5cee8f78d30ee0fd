// The setup's image package, and the pictures in it that the toolkit shows by itself.
#pragma once

#include "platform/uefi/types.h"

inline constexpr EFI_GUID kSetupImagePackage = "CC5840D2-D8EA-459E-BAF4-349AC710EBBE"_guid;

inline constexpr UINT16 kGraphFillImage = 1838;
inline constexpr UINT16 kArrowCursorImage = 2560;
inline constexpr UINT16 kHandCursorImage = 2561;
