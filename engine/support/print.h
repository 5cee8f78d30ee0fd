// The engine's UTF-16 formatted print.
//
//   %s UTF-16 text    %a %S ASCII text    %c character    %g %G pointer to a GUID    %r EFI_STATUS
//   %d %i signed      %x %X hexadecimal   %p pointer      %% percent sign
//
// Numbers have 32 bits, or 64 after an 'l', and take a width (digits or '*') with an optional leading '0'.
#pragma once

#include <span>
#include <string>
#include <type_traits>

#include "platform/memory.h"

// One argument of a print call. Formats come from translations, so a conversion checks that it was given its kind.
struct FORMAT_ARGUMENT {
  enum class KIND : UINT8 { Number, Text, AsciiText, Pointer };

  template <typename T>
  requires std::is_integral_v<T> || std::is_enum_v<T> FORMAT_ARGUMENT(T Value) : Number(static_cast<UINT64>(Value)) {}
  FORMAT_ARGUMENT(const CHAR16* Text) : FORMAT_ARGUMENT(KIND::Text, Text) {}
  FORMAT_ARGUMENT(const CHAR8* Text) : FORMAT_ARGUMENT(KIND::AsciiText, Text) {}
  FORMAT_ARGUMENT(const void* Value) : FORMAT_ARGUMENT(KIND::Pointer, Value) {}
  FORMAT_ARGUMENT(const PoolString& Text) : FORMAT_ARGUMENT(Text.get()) {}
  FORMAT_ARGUMENT(const std::u16string& Text) : FORMAT_ARGUMENT(Text.c_str()) {}
  FORMAT_ARGUMENT(const std::string& Text) : FORMAT_ARGUMENT(Text.c_str()) {}
  FORMAT_ARGUMENT(KIND PointerKind, const void* Value)
      : Kind(PointerKind), Number(reinterpret_cast<UINTN>(Value)), Pointer(Value) {}

  KIND Kind = KIND::Number;
  UINT64 Number = 0;
  const void* Pointer = nullptr;
};

using FormatArguments = std::span<const FORMAT_ARGUMENT>;

// Size counts characters with the terminator, and 0 means no limit. Returns the characters written, or -1 for a null
// buffer or format.
INTN FormatUnicodeV(CHAR16* Buffer, UINTN Size, const CHAR16* Format, FormatArguments Arguments);
std::u16string FormatTextV(const CHAR16* Format, FormatArguments Arguments);

template <typename... Types>
INTN FormatUnicodeN(CHAR16* Buffer, UINTN Size, const CHAR16* Format, const Types&... Arguments) {
  const std::initializer_list<FORMAT_ARGUMENT> List = {Arguments...};
  return FormatUnicodeV(Buffer, Size, Format, List);
}

// The caller guarantees the room.
template <typename... Types>
INTN FormatUnicode(CHAR16* Buffer, const CHAR16* Format, const Types&... Arguments) {
  return FormatUnicodeN(Buffer, 0, Format, Arguments...);
}

// Prints into a string of whatever length it takes.
template <typename... Types>
std::u16string FormatText(const CHAR16* Format, const Types&... Arguments) {
  const std::initializer_list<FORMAT_ARGUMENT> List = {Arguments...};
  return FormatTextV(Format, List);
}

// Null for a status without a name.
const CHAR8* StatusToName(EFI_STATUS Status);
