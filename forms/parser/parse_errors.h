// Tells the user that a table has reached its limit. Parsing goes on afterwards.
#pragma once

#include "platform/uefi/hii.h"

// Message is one of the driver's own strings.
void ReportFatalParseError(EFI_STRING_ID Message);
