// Colour sequences inside texts: ESC '[' intensity ';' foreground ';' background 'm', with the codes of ANSI terminals.
#pragma once

#include <optional>
#include <string_view>

#include "platform/memory.h"

// A field that the sequence leaves empty has no value.
struct COLOUR_SEQUENCE {
  UINTN Length = 0;  // from the ESC through the 'm'
  std::optional<UINT8> Intensity;
  std::optional<UINT8> Foreground;
  std::optional<UINT8> Background;

  UINT8 ApplyTo(UINT8 Attribute) const;
};

// The complete sequence with which the text begins.
std::optional<COLOUR_SEQUENCE> ParseColourEscape(std::u16string_view Text);
// Empty when the text has none.
std::u16string_view GetLastColourSequence(std::u16string_view Text);
// Also removes sequences whose ESC is spelled out as "\x1b". Null for null.
PoolString StripColourCodes(const CHAR16* Text);
