#include "board/debug_log/debug_log.h"

#include "platform/hardware.h"

namespace board {

void WriteLog(std::u16string_view Text) {
  constexpr UINT16 kDebugConsolePort = 0x402;
  constexpr CHAR16 kLastAscii = 0x7F;
  for (const CHAR16 Character : Text)
    IoWrite8(kDebugConsolePort, Character <= kLastAscii ? static_cast<UINT8>(Character) : '?');
}

}  // namespace board
