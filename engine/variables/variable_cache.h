// The edited values of the setup's variables. Nothing reaches storage before a save, except the language.
#pragma once

#include "engine/variables/cache_entry.h"
#include "engine/variables/variable_index.h"

struct SETUP_VARIABLE_RECORD;

extern VariableCache gVariableCache;
// What loading the optimized defaults applies.
extern VariableCache gStdDefaults;
extern VariableCache gMfgDefaults;
// Set by every change of a variable that is not internal.
extern bool gVariablesChanged;

// The stored value, read by the variable's own route. Empty when there is none.
PoolBuffer ReadVariableByIndex(UINT32 Index);
// The same for every variable of the table, in its order.
VariableCache ReadEveryVariable();
// Stores a value and refreshes its cache entry, so Data may be that entry. A read-only variable is left alone.
EFI_STATUS WriteVariableByIndex(UINT32 Index, const void* Data, UINTN Size);

// A copy of the cache entry, or of its first MaxSize bytes when that is not 0.
PoolBuffer CopyCachedVariable(UINT32 Index, UINTN MaxSize = 0);
// The cached value, or else the stored one.
PoolBuffer ReadVariableCached(UINT32 Index);
// The same, except that a stored value read for an entry of the cache that has none is kept there: like an edit
// buffer, the cache then answers the next reads and holds what later writes change.
PoolBuffer ReadVariableIntoCache(UINT32 Index);

// Bytes beyond the end of a variable read as zero.
EFI_STATUS GetCachedValue(UINT32 Index, UINTN Offset, UINTN Size, void* Buffer, bool UseDefaults = false);
// The variable grows as needed. Setting one slot of an order rearranges the others.
EFI_STATUS SetCachedValue(UINT32 Index, UINTN Offset, UINTN Size, const void* Buffer);
// The same without storing the language, running the change hook or setting gVariablesChanged.
EFI_STATUS SetCachedValueQuiet(UINT32 Index, UINTN Offset, UINTN Size, const void* Buffer);

// Untranslated access to a range of any array. An empty entry is loaded from storage by a read and created by a write.
EFI_STATUS ReadCachedRange(VariableCache& Cache, UINT32 Index, UINTN Offset, UINTN Size, void* Buffer);
EFI_STATUS WriteCachedRange(VariableCache& Cache, UINT32 Index, UINTN Offset, UINTN Size, const void* Buffer);

// Replaces an entry by the stored value, if there is one.
void ReloadCacheEntry(VariableCache& Cache, UINT32 Index);
void RefreshCacheEntry(UINT32 Index);

// Fills an array with the values last read from storage. Once the graphical setup runs they are not read again.
EFI_STATUS CreateVariableCache(VariableCache& Cache);
// Reads gVariableCache afresh. Variables that storage lacks come from Fallback.
EFI_STATUS RebuildVariableCache(const VariableCache* Fallback = nullptr);
// The same from values that the caller has just read with ReadEveryVariable.
EFI_STATUS RebuildVariableCacheFrom(VariableCache Stored, const VariableCache* Fallback);
// Builds gVariableCache unless it exists.
EFI_STATUS EnsureVariableCache();
// Makes the next CreateVariableCache read storage.
void FreeVariableBaseCache();

// The first variable with this varstore id, or null.
SETUP_VARIABLE_RECORD* FindVariableById(UINT32 VarStoreId, UINT32* Index = nullptr);
