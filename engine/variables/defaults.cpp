#include "engine/variables/defaults.h"

#include "engine/hooks/hooks.h"
#include "engine/legacy/legacy_order.h"
#include "engine/support/variables.h"
#include "engine/variables/nvar_store.h"
#include "engine/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "forms/browser/callbacks.h"
#include "forms/loader/form_sets.h"
#include "forms/storage/question_defaults.h"
#include "forms/tables/tables.h"
#include "platform/protocols/engine_settings.h"

namespace {

// A longer entry keeps its tail, and the engine's settings keep their passwords.
void ReadDefaultFromStore(UINT32 Index, const NvarStore& Store, VARIABLE_CACHE_ENTRY& Entry) {
  const SETUP_VARIABLE_RECORD& Variable = gVariableTable[Index];
  const std::optional<ByteSpan> Value = Store.GetNvarVariable(Variable.Name, Variable.Guid);
  if (!Value)
    return;
  const bool HoldsPasswords = Index == kEngineSettingsVariableIndex && Entry.size() >= sizeof(ENGINE_SETTINGS);
  const UINTN Kept = HoldsPasswords ? kPasswordFieldsSize : 0;
  if (Value->size() <= Kept || (Entry.size() < Value->size() && !Entry.Resize(Value->size())))
    return;
  std::memcpy(&Entry[Kept], &(*Value)[Kept], Value->size() - Kept);
}

void ApplyDefaultStore(const CHAR16* Name, VariableCache& Defaults) {
  const PoolBuffer Bytes = ReadVariableAlloc(Name, kDefaultStoreGuid);
  const NvarStore Store(Bytes.Span());
  for (UINT32 Index = 0; Index < Defaults.size(); ++Index)
    ReadDefaultFromStore(Index, Store, Defaults[Index]);
}

void LoadDefaultOrders() {
  for (const UINT32 Index : {kBootOrderVariableIndex, kLegacyOrderVariableIndex, kDriverOrderVariableIndex}) {
    gStdDefaults[Index].reset();
    gMfgDefaults[Index].reset();
  }
  gStdDefaults[kBootOrderVariableIndex] = ReadVariableAlloc(kDefaultBootOrderName, kDefaultBootOrderGuid);
  gStdDefaults[kDriverOrderVariableIndex] = ReadVariableAlloc(kDefaultDriverOrderName, kDefaultDriverOrderGuid);
  if (const PoolBuffer Order = ReadVariableAlloc(kDefaultLegacyDevOrderName, kDefaultLegacyDevOrderGuid))
    gStdDefaults[kLegacyOrderVariableIndex] = MatchDefaultLegacyDevOrder(Order.Span());
}

EFI_STATUS CreateEngineSettings() {
  if (ReadVariableByIndex(kEngineSettingsVariableIndex).size() >= sizeof(ENGINE_SETTINGS))
    return EFI_SUCCESS;
  ENGINE_SETTINGS Settings{};
  GetCachedValue(kEngineSettingsVariableIndex, 0, sizeof(Settings), &Settings);
  const EFI_STATUS Status = WriteVariableByIndex(kEngineSettingsVariableIndex, &Settings, sizeof(Settings));
  ReloadCacheEntry(gStdDefaults, kEngineSettingsVariableIndex);
  ReloadCacheEntry(gMfgDefaults, kEngineSettingsVariableIndex);
  return Status;
}

EFI_STATUS LoadDefaultStoresFrom(const VariableCache& Stored) {
  gStdDefaults = VariableCache(gVariableTable.size());
  gMfgDefaults = VariableCache(gVariableTable.size());
  for (UINT32 Index = 0; Index < gStdDefaults.size(); ++Index) {
    if (Stored[Index].empty())
      continue;
    gStdDefaults[Index] = PoolBuffer::CopyOf(Stored[Index].Span());
    gMfgDefaults[Index] = PoolBuffer::CopyOf(Stored[Index].Span());
    if (!gStdDefaults[Index] || !gMfgDefaults[Index])
      return EFI_OUT_OF_RESOURCES;
  }
  ForEachControl(StoreControlDefaults);
  ApplyDefaultStore(kStdDefaultsName, gStdDefaults);
  ApplyDefaultStore(kMfgDefaultsName, gMfgDefaults);
  return EFI_SUCCESS;
}

EFI_STATUS LoadSetupDefaultsFrom(const VariableCache& Stored) {
  if (EFI_STATUS Status = LoadDefaultStoresFrom(Stored); EFI_ERROR(Status))
    return Status;
  gLanguageAtEntry = ReadVariableByIndex(kLanguageVariableIndex);
  if (gStdDefaults.size() > kDriverOrderVariableIndex)
    LoadDefaultOrders();
  RunHook(HOOK_DEFAULTS_LOADED);
  return EFI_SUCCESS;
}

EFI_STATUS InitializeSettings() {
  if (EFI_STATUS Status = LoadFormSets(); EFI_ERROR(Status))
    return Status;
  RunCallbacksForAllPages(EngineAction::FormOpen);
  if (EFI_STATUS Status = LoadDefaultsAndCache(); EFI_ERROR(Status))
    return Status;
  RunCallbacksForAllPages(EngineAction::Retrieve);
  return CreateEngineSettings();
}

}  // namespace

EFI_STATUS LoadDefaultStores() {
  return LoadDefaultStoresFrom(ReadEveryVariable());
}

EFI_STATUS LoadSetupDefaults() {
  return LoadSetupDefaultsFrom(ReadEveryVariable());
}

// Reading a driver's store goes through the configuration routing, which parses the driver's forms again each time, so
// the cache takes the values that the defaults began with. A handler of the loaded defaults may have written a store.
EFI_STATUS LoadDefaultsAndCache() {
  VariableCache Stored = ReadEveryVariable();
  if (EFI_STATUS Status = LoadSetupDefaultsFrom(Stored); EFI_ERROR(Status))
    return Status;
  return HasHookHandlers(HOOK_DEFAULTS_LOADED) ? RebuildVariableCache(&gStdDefaults)
                                               : RebuildVariableCacheFrom(std::move(Stored), &gStdDefaults);
}

EFI_STATUS LoadDefaultsSequence() {
  const EFI_STATUS Status = InitializeSettings();
  FreeVariableBaseCache();
  return Status;
}
