// A modal box that asks for one line of text.
#pragma once

#include <optional>
#include <string>

#include "platform/uefi/types.h"

// Nothing when the user cancels. engine/graphical_setup.h has the form that other drivers call.
std::optional<std::u16string> RunTextBox(std::u16string_view Title, std::u16string_view Prompt,
                                         std::u16string_view Initial, UINT16 MaximumLength);
