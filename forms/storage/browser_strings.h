// The browser's helpers over HII strings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/uefi/hii.h"

// The text in the current language; nothing when the string cannot be read.
std::optional<std::u16string> ReadHiiText(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID StringId);

// In text columns; 0 for a missing string.
UINTN GetHiiStringDisplayWidth(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID StringId);
UINTN GetLongestLineWidth(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID StringId);

// Sets the string, a new one for id 0, in every language of the engine's table. Returns its id, 0xFFFF when no language
// took it.
EFI_STRING_ID SetStringAllLanguages(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID StringId, const CHAR16* Text);

// The text in the storage of a string or password question, which has no terminator when it is full.
std::u16string_view TextInBuffer(ByteSpan Buffer);
// The bytes of a text with its terminator.
std::vector<UINT8> TextToBytes(const std::u16string& Text);
