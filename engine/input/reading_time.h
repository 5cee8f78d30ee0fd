// How long a question is on the screen before it takes an answer. Nobody reads and decides faster, so a key or a click
// that comes sooner was meant for what the screen showed before: typed ahead, held, or the second click of a double
// click. Shared by the graphical toolkit and the engine's text-mode dialogs.
#pragma once

#include "platform/uefi/types.h"

inline constexpr UINT64 kQuestionReadingTimeMs = 500;
