// The variables whose edited form differs from their stored one: the language and the three orders.
#pragma once

#include "engine/variables/variable_cache.h"

bool IsSpecialVariable(UINT32 Index);

// The whole new value of a special variable when a question at this offset is set to Choice.
EFI_STATUS TranslateSpecialValue(UINT32 Index, UINTN Offset, UINT16 Choice, PoolBuffer& Value);

// Replaces Value by the position of the cached language in the language table, if it has one.
void LanguageToOptionIndex(ByteSpan CachedCode, MutableByteSpan Value);

// A boot or driver order from outside in the form that the user edits: the options that it names, each once, then a
// placeholder for every other option, and the hidden options last, where they stand now.
PoolBuffer ToEditedOrder(UINT32 Index, ByteSpan Order);

// Puts the placeholder in the place of every disabled entry of the orders that were just read from storage.
void MarkDisabledOrderEntries(VariableCache& Cache);
