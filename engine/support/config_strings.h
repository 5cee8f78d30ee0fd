// The hexadecimal forms inside UEFI configuration strings. Digits of either case are accepted.
//
// A VALUE is one number, so its last digit belongs to byte 0. GUID and PATH are bytes in memory order. NAME has four
// digits for each character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

// The hexadecimal digits with which the text begins. The decoders below read only these.
std::u16string_view LeadingHexDigits(std::u16string_view Text);

// The value form; upper case when written.
std::vector<UINT8> ConfigHexToBuffer(std::u16string_view Text);
std::u16string BufferToConfigHex(ByteSpan Bytes);

// Memory order; lower case when written. An odd last digit makes a byte of its own.
std::vector<UINT8> HexTextToBytes(std::u16string_view Text);
std::u16string BufferToConfigHexLower(ByteSpan Bytes);

// Four digits a character; lower case when written. Digits that do not fill a character are dropped.
std::u16string ConfigHexToUnicode(std::u16string_view Text);
std::u16string DecodeConfigName(std::u16string_view Text, UINTN MaxLength);
std::u16string NameToConfigHex(std::u16string_view Name);

// The value of a name/value store, in upper case: a number when it has up to 8 bytes, else a UTF-16 text.
std::u16string UnicodeToConfigHex(ByteSpan Value);
// Reads that form back, for a value of Width bytes.
std::vector<UINT8> ConfigValueToNewBuffer(std::u16string_view Text, UINTN Width);

// "GUID=...&NAME=...&PATH=...", the routing part with which a configuration of the store begins.
std::u16string FormatConfigHeader(const EFI_GUID& Guid, std::u16string_view Name, ByteSpan DevicePath);
// Asks for Width bytes of the store from Offset on.
void AppendOffsetWidth(std::u16string& Request, UINTN Offset, UINTN Width);

// The handle that the PATH element names. EFI_NOT_FOUND when there is no sound one.
EFI_STATUS ConfigPathToHandle(std::u16string_view Configuration, EFI_HANDLE* Handle);

// Drops the VALUE elements, which turns a configuration into a request.
std::u16string StripConfigValues(std::u16string_view Configuration);
