// The demo board's debug log, which QEMU writes to debug.log.
#pragma once

#include <string_view>

#include "engine/support/print.h"

namespace board {

// Characters outside ASCII are written as question marks.
void WriteLog(std::u16string_view Text);

// One line, formatted as by FormatText.
template <typename... Types>
void Log(const CHAR16* Format, const Types&... Arguments) {
  WriteLog(FormatText(Format, Arguments...) + u'\n');
}

}  // namespace board
