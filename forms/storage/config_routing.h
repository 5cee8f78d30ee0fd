// Reads and writes the variables that belong to a driver, through HII configuration routing.
#pragma once

#include <string>
#include <vector>

#include "forms/tables/records.h"
#include "platform/uefi/status.h"

// "GUID=...&NAME=...&PATH=..." for the variable and the driver that declared it.
EFI_STATUS BuildConfigHeader(const SETUP_VARIABLE_RECORD& Variable, std::u16string& Header);

// Appends "&OFFSET=...&WIDTH=...".
void AppendOffsetWidth(std::u16string& Request, UINTN Offset, UINTN Width);

// Stores each OFFSET, WIDTH, VALUE block of a configuration string into `Block`, which holds the store's bytes from
// `BlockOffset` on. EFI_NOT_FOUND when there is none, EFI_INVALID_PARAMETER for one that does not lie inside `Block`.
EFI_STATUS ParseConfigValue(MutableByteSpan Block, std::u16string_view Config, UINTN BlockOffset = 0);

// Fills `Value` with the store's bytes from `Offset` on.
EFI_STATUS ExtractQuestionStorage(const SETUP_VARIABLE_RECORD& Variable, MutableByteSpan Value, UINTN Offset = 0);

// Writes the whole store.
EFI_STATUS RouteQuestionStorage(const SETUP_VARIABLE_RECORD& Variable, ByteSpan Data);

// Routes the configuration string of an ACTION question; success when it has none.
EFI_STATUS RouteActionConfig(const SETUP_CONTROL_RECORD& Control);
