// The live values that stand beside the overclocking questions: the memory controller's timings, and voltages.
#pragma once

#include <optional>
#include <string>

#include "platform/uefi/types.h"

// Whether live values stand beside the question with that prompt. The answer is the last of its columns, 0 to 3, or any
// higher type for a single wide one.
std::optional<UINT8> IsDramReadout(UINT16 PromptId);

// The text of one column, or of the single one. It is empty for a channel without memory, and "N/A" when the controller
// has no channel at work.
std::u16string FormatDramReadout(UINT16 PromptId, UINT8 Type);
