// Reads and writes the variables that belong to a driver, through HII configuration routing.
#pragma once

#include <string>

#include "forms/tables/records.h"
#include "platform/uefi/status.h"

// "GUID=...&NAME=...&PATH=..." for the variable and the driver that declared it.
EFI_STATUS BuildConfigHeader(const SETUP_VARIABLE_RECORD& Variable, std::u16string& Header);

// The whole store as one OFFSET, WIDTH, VALUE block, without a header.
std::u16string FormatConfigBlock(ByteSpan Store);

// Stores each OFFSET, WIDTH, VALUE block of a configuration string, which may begin with a header, into the bytes of
// the store. EFI_NOT_FOUND when there is none; EFI_INVALID_PARAMETER, with nothing stored, when one lies outside.
EFI_STATUS ParseConfigValue(MutableByteSpan Store, std::u16string_view Config);

// Fills `Value` with the store's bytes from `Offset` on.
EFI_STATUS ExtractQuestionStorage(const SETUP_VARIABLE_RECORD& Variable, MutableByteSpan Value, UINTN Offset = 0);

// Writes the whole store.
EFI_STATUS RouteQuestionStorage(const SETUP_VARIABLE_RECORD& Variable, ByteSpan Data);

// Routes the configuration string of an ACTION question; success when it has none.
EFI_STATUS RouteActionConfig(const SETUP_CONTROL_RECORD& Control);
