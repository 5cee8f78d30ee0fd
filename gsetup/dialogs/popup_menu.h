// A modal list to choose one row from.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/uefi/types.h"

// Only activating a row chooses it; both buttons and Esc leave without a choice. With no rows it shows an error.
std::optional<UINTN> RunPopupMenu(std::u16string_view Title, std::u16string_view Legend,
                                  std::span<const std::u16string> Rows);

// The same in a smaller popup, under a picture and a string of the driver's own.
std::optional<UINTN> RunDevicePopup(UINT16 Icon, UINT16 Title, std::span<const std::u16string> Rows);
