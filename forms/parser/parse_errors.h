// Tells the user that a table has reached its limit. Parsing goes on afterwards.
#pragma once

#include "platform/uefi/types.h"

void ReportFatalParseError(const CHAR16* Message);
