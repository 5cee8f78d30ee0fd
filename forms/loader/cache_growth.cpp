#include "forms/loader/cache_growth.h"

#include <algorithm>

#include "engine/support/variables.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "forms/browser/callbacks.h"
#include "forms/parser/var_stores.h"
#include "forms/storage/question_defaults.h"
#include "forms/storage/question_value.h"
#include "forms/tables/tables.h"
#include "platform/uefi/variables.h"

namespace {

constexpr EFI_GUID kDynamicPageCountGuid = "B63BF800-F267-4F55-9217-E97FB3B69846"_guid;

constexpr VariableCache* kArrays[] = {&gVariableCache, &gStdDefaults, &gMfgDefaults};

// Reads a variable into every array that lacks it. Returns whether storage had a value.
bool LoadNewVariable(UINT32 Index) {
  const PoolBuffer Stored = ReadVariableByIndex(Index);
  for (VariableCache* Array : kArrays) {
    if (!Stored.empty() && Index < Array->size() && (*Array)[Index].empty())
      (*Array)[Index] = PoolBuffer::CopyOf(Stored.Span());
  }
  return !Stored.empty();
}

// The defaults also become the current values of the variables that storage lacks.
void StoreControlDefaultsInCache(EFI_HII_HANDLE HiiHandle, const std::vector<bool>& IsUnstored) {
  ForEachControl([&](const SETUP_CONTROL_RECORD& Control) {
    if (Control.HiiHandle == HiiHandle && StoreControlDefaults(Control) && IsUnstored[Control.VariableIndex])
      WriteQuestionBytes(gVariableCache, Control, Control.StandardDefault);
  });
}

}  // namespace

void ResizeVariableCaches() {
  for (VariableCache* Array : kArrays) {
    if (!Array->empty())
      Array->resize(gVariableTable.size());
  }
}

void SeedQuestionMemory() {
  for (UINT32 Index = 0; Index < gVariableCache.size() && Index < gVariableTable.size(); ++Index) {
    if (!IsQuestionMemory(gVariableTable[Index]))
      continue;
    PoolBuffer& Entry = gVariableCache[Index];
    if (Entry.empty() && Index < gStdDefaults.size() && !gStdDefaults[Index].empty())
      Entry = PoolBuffer::CopyOf(gStdDefaults[Index].Span());
    // Without room the questions read as zero.
    if (Entry.size() < gVariableTable[Index].Size)
      static_cast<void>(Entry.Resize(gVariableTable[Index].Size));
  }
}

void ResetQuestionMemory(EFI_HII_HANDLE HiiHandle) {
  ForEachControl([&](const SETUP_CONTROL_RECORD& Control) {
    const SETUP_VARIABLE_RECORD* Variable = GetVariableRecord(Control.VariableIndex);
    if (Control.HiiHandle != HiiHandle || !Variable || !IsQuestionMemory(*Variable))
      return;
    std::vector<UINT8> Value(GetQuestionWidth(Control));
    std::copy_n(Control.StandardDefault.begin(), std::min(Control.StandardDefault.size(), Value.size()), Value.begin());
    WriteQuestionBytes(gVariableCache, Control, Value);
    if (Control.IsInteractive()) {
      SaveCallbackOldValue(nullptr);
      RunQuestionCallback(Control, EngineAction::Retrieve);
    }
  });
}

void GrowVariableCache(EFI_HII_HANDLE HiiHandle) {
  ResizeVariableCaches();
  std::vector<bool> IsUnstored(gVariableTable.size());
  for (UINT32 Index = 0; Index < gVariableCache.size(); ++Index) {
    if (gVariableTable[Index].HiiHandle == HiiHandle && gVariableCache[Index].empty())
      IsUnstored[Index] = !LoadNewVariable(Index);
  }
  StoreControlDefaultsInCache(HiiHandle, IsUnstored);
  SeedQuestionMemory();
}

void ReleaseVariables(EFI_HII_HANDLE HiiHandle) {
  for (UINT32 Index = 0; Index < gVariableTable.size(); ++Index) {
    SETUP_VARIABLE_RECORD& Variable = gVariableTable[Index];
    if (Variable.HiiHandle != HiiHandle)
      continue;
    Variable.HiiHandle = nullptr;
    if (IsQuestionMemory(Variable))
      Variable.Size = 0;
    for (VariableCache* Array : kArrays) {
      if (!IsDirectVariable(Index) && Index < Array->size())
        (*Array)[Index].reset();
    }
  }
}

void PublishDynamicPageCount() {
  UINT64 Count = 0;
  for (const FORM_SET_SOURCE& Source : gFormSetSources)
    Count += Source.Counted ? 1 : 0;
  WriteVariable(u"DynamicPageCount", kDynamicPageCountGuid, kVolatileBootVariable, Count);
  if (kDynamicPageCountVariableIndex < gVariableTable.size())
    RefreshCacheEntry(kDynamicPageCountVariableIndex);
}
