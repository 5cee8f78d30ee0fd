#include "engine/variables/variable_cache.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/hooks/hooks.h"
#include "engine/support/variables.h"
#include "engine/variables/special_values.h"
#include "forms/storage/config_routing.h"
#include "forms/tables/tables.h"
#include "forms/text_application.h"

VariableCache gVariableCache;
VariableCache gStdDefaults;
VariableCache gMfgDefaults;
bool gVariablesChanged;

namespace {

// The values last read from storage.
VariableCache gVariableBaseCache;

UINT32 AttributesOf(SETUP_VARIABLE_RECORD& Variable) {
  if (Variable.Attributes == 0)
    Variable.Attributes = kStoredRuntimeVariable;
  return Variable.Attributes;
}

// The table may have grown since the array was built.
VARIABLE_CACHE_ENTRY& EntryOf(VariableCache& Cache, UINT32 Index) {
  if (Index >= Cache.size())
    Cache.resize(std::max<UINTN>(gVariableTable.size(), Index + 1));
  return Cache[Index];
}

bool IsValidRange(UINT32 Index, UINTN Offset, UINTN Size, const void* Buffer) {
  return Index < gVariableTable.size() && Buffer != nullptr && Size != 0 && Offset + Size > Offset;
}

// Gives the empty entries of Cache their value in Source.
EFI_STATUS FillEmptyEntries(VariableCache& Cache, const VariableCache& Source) {
  EFI_STATUS Status = EFI_SUCCESS;
  for (UINTN Index = 0; Index < std::min(Cache.size(), Source.size()); ++Index) {
    if (!Cache[Index].empty() || Source[Index].empty())
      continue;
    Cache[Index] = PoolBuffer::CopyOf(Source[Index]);
    if (!Cache[Index])
      Status = EFI_OUT_OF_RESOURCES;
  }
  return Status;
}

void ReadBaseCache() {
  gVariableBaseCache = ReadEveryVariable();
}

// The forms browser writes this count whenever pages come and go, so an old base copy has a stale one.
void RefreshDynamicPageCount() {
  if (kDynamicPageCountVariableIndex < gVariableBaseCache.size() &&
      !gVariableBaseCache[kDynamicPageCountVariableIndex].empty())
    ReloadCacheEntry(gVariableBaseCache, kDynamicPageCountVariableIndex);
}

EFI_STATUS FinishVariableCache(EFI_STATUS Status, const VariableCache* Fallback) {
  if (!EFI_ERROR(Status) && Fallback != nullptr)
    Status = FillEmptyEntries(gVariableCache, *Fallback);
  MarkDisabledOrderEntries(gVariableCache);
  return Status;
}

bool ChangesNothing(UINT32 Index, EFI_STATUS Status) {
  return EFI_ERROR(Status) && IsSpecialVariable(Index);
}

}  // namespace

PoolBuffer ReadVariableByIndex(UINT32 Index) {
  SETUP_VARIABLE_RECORD* Variable = GetVariableRecord(Index);
  if (Variable == nullptr)
    return {};
  if ((Variable->Flags & kVariableMemoryOnly) != 0)
    return CopyCachedVariable(Index);
  if (IsDirectVariable(Index)) {
    AttributesOf(*Variable);
    return ReadVariableAlloc(Variable->Name, Variable->Guid);
  }
  if (Variable->Size == 0)
    return {};
  PoolBuffer Value(Variable->Size);
  if (!Value || EFI_ERROR(ExtractQuestionStorage(*Variable, Value.Span())))
    return {};
  return Value;
}

EFI_STATUS WriteVariableByIndex(UINT32 Index, const void* Data, UINTN Size) {
  SETUP_VARIABLE_RECORD* Variable = GetVariableRecord(Index);
  if (Variable == nullptr || Data == nullptr)
    return EFI_INVALID_PARAMETER;
  if ((Variable->Flags & kVariableReadOnly) != 0)
    return EFI_SUCCESS;

  const ByteSpan Value(static_cast<const UINT8*>(Data), Size);
  if ((Variable->Flags & kVariableMemoryOnly) != 0) {
    EnsureVariableCache();
    PoolBuffer Copy = PoolBuffer::CopyOf(Value);
    if (!Copy)
      return EFI_OUT_OF_RESOURCES;
    EntryOf(gVariableCache, Index) = std::move(Copy);
    return EFI_SUCCESS;
  }
  const EFI_STATUS Status = IsDirectVariable(Index)
                                ? gRT->SetVariable(Variable->Name, &Variable->Guid, AttributesOf(*Variable), Size, Data)
                                : RouteQuestionStorage(*Variable, Value);
  if (!EFI_ERROR(Status))
    RefreshCacheEntry(Index);
  return Status;
}

VariableCache ReadEveryVariable() {
  VariableCache Stored(gVariableTable.size());
  for (UINT32 Index = 0; Index < Stored.size(); ++Index)
    Stored[Index] = ReadVariableByIndex(Index);
  return Stored;
}

PoolBuffer CopyCachedVariable(UINT32 Index, UINTN MaxSize) {
  if (Index >= gVariableCache.size() || gVariableCache[Index].empty())
    return {};
  const ByteSpan Value = gVariableCache[Index];
  return PoolBuffer::CopyOf(MaxSize != 0 && MaxSize < Value.size() ? Value.first(MaxSize) : Value);
}

PoolBuffer ReadVariableCached(UINT32 Index) {
  PoolBuffer Cached = CopyCachedVariable(Index);
  return Cached ? std::move(Cached) : ReadVariableByIndex(Index);
}

PoolBuffer ReadVariableIntoCache(UINT32 Index) {
  // Without a cache there is nothing to keep it in, and an entry made here would pass for one.
  if (Index < gVariableCache.size() && gVariableCache[Index].empty())
    ReloadCacheEntry(gVariableCache, Index);
  return ReadVariableCached(Index);
}

EFI_STATUS GetCachedValue(UINT32 Index, UINTN Offset, UINTN Size, void* Buffer, bool UseDefaults) {
  if (!UseDefaults)
    EnsureVariableCache();
  VariableCache& Cache = UseDefaults ? gStdDefaults : gVariableCache;
  const EFI_STATUS Status = ReadCachedRange(Cache, Index, Offset, Size, Buffer);
  if (!EFI_ERROR(Status) && Index == kLanguageVariableIndex)
    LanguageToOptionIndex(Cache[Index], {static_cast<UINT8*>(Buffer), Size});
  return Status;
}

EFI_STATUS SetCachedValue(UINT32 Index, UINTN Offset, UINTN Size, const void* Buffer) {
  EFI_STATUS Status = SetCachedValueQuiet(Index, Offset, Size, Buffer);
  if (ChangesNothing(Index, Status))
    return Status;
  if (Index == kLanguageVariableIndex) {
    if (gTextApplication != nullptr)
      gTextApplication->RequestFullRedraw();
    Status = WriteVariableByIndex(Index, gVariableCache[Index].data(), gVariableCache[Index].size());
  }
  if (!IsInternalVariable(Index)) {
    RunHook(HOOK_VARIABLE_CHANGED);
    gVariablesChanged = true;
  }
  return Status;
}

EFI_STATUS SetCachedValueQuiet(UINT32 Index, UINTN Offset, UINTN Size, const void* Buffer) {
  if (!IsValidRange(Index, Offset, Size, Buffer))
    return EFI_INVALID_PARAMETER;
  EnsureVariableCache();
  if (!IsSpecialVariable(Index))
    return WriteCachedRange(gVariableCache, Index, Offset, Size, Buffer);

  UINT16 Choice = 0;
  std::memcpy(&Choice, Buffer, std::min(Size, sizeof(Choice)));
  PoolBuffer Value;
  if (const EFI_STATUS Status = TranslateSpecialValue(Index, Offset, Choice, Value); EFI_ERROR(Status))
    return Status;
  EntryOf(gVariableCache, Index) = std::move(Value);
  return EFI_SUCCESS;
}

EFI_STATUS ReadCachedRange(VariableCache& Cache, UINT32 Index, UINTN Offset, UINTN Size, void* Buffer) {
  if (!IsValidRange(Index, Offset, Size, Buffer))
    return EFI_INVALID_PARAMETER;
  if (EntryOf(Cache, Index).empty())
    ReloadCacheEntry(Cache, Index);
  const ByteSpan Value = EntryOf(Cache, Index);
  if (Value.empty())
    return EFI_INVALID_PARAMETER;
  std::memset(Buffer, 0, Size);
  if (Offset < Value.size())
    std::memcpy(Buffer, &Value[Offset], std::min(Size, Value.size() - Offset));
  return EFI_SUCCESS;
}

EFI_STATUS WriteCachedRange(VariableCache& Cache, UINT32 Index, UINTN Offset, UINTN Size, const void* Buffer) {
  if (!IsValidRange(Index, Offset, Size, Buffer))
    return EFI_INVALID_PARAMETER;
  VARIABLE_CACHE_ENTRY& Entry = EntryOf(Cache, Index);
  if (Offset + Size > Entry.size() && !Entry.Resize(Offset + Size))
    return EFI_INVALID_PARAMETER;
  std::memmove(&Entry[Offset], Buffer, Size);
  return EFI_SUCCESS;
}

void ReloadCacheEntry(VariableCache& Cache, UINT32 Index) {
  if (PoolBuffer Stored = ReadVariableByIndex(Index))
    EntryOf(Cache, Index) = std::move(Stored);
}

void RefreshCacheEntry(UINT32 Index) {
  EnsureVariableCache();
  ReloadCacheEntry(gVariableCache, Index);
}

EFI_STATUS CreateVariableCache(VariableCache& Cache) {
  // Sized first: a driver that is asked for its store may call back into the cache.
  Cache = VariableCache(gVariableTable.size());
  if (gVariableBaseCache.size() != gVariableTable.size() || gPostPhase <= POST_PHASE::Setup)
    ReadBaseCache();
  else
    RefreshDynamicPageCount();
  return FillEmptyEntries(Cache, gVariableBaseCache);
}

EFI_STATUS RebuildVariableCache(const VariableCache* Fallback) {
  FreeVariableBaseCache();
  return FinishVariableCache(CreateVariableCache(gVariableCache), Fallback);
}

EFI_STATUS RebuildVariableCacheFrom(VariableCache Stored, const VariableCache* Fallback) {
  if (Stored.size() != gVariableTable.size())
    return RebuildVariableCache(Fallback);
  // What the caller read of these came from the cache that is being replaced.
  for (UINT32 Index = 0; Index < Stored.size(); ++Index) {
    if ((gVariableTable[Index].Flags & kVariableMemoryOnly) != 0)
      Stored[Index].reset();
  }
  gVariableBaseCache = std::move(Stored);
  gVariableCache = VariableCache(gVariableTable.size());
  return FinishVariableCache(FillEmptyEntries(gVariableCache, gVariableBaseCache), Fallback);
}

EFI_STATUS EnsureVariableCache() {
  return gVariableCache.empty() ? RebuildVariableCache() : EFI_SUCCESS;
}

void FreeVariableBaseCache() {
  gVariableBaseCache.clear();
}

SETUP_VARIABLE_RECORD* FindVariableById(UINT32 VarStoreId, UINT32* Index) {
  const auto Found =
      std::find_if(gVariableTable.begin(), gVariableTable.end(),
                   [VarStoreId](const SETUP_VARIABLE_RECORD& Variable) { return Variable.VarStoreId == VarStoreId; });
  if (Found == gVariableTable.end())
    return nullptr;
  if (Index != nullptr)
    *Index = static_cast<UINT32>(Found - gVariableTable.begin());
  return &*Found;
}
