#include "gsetup/session/entry_snapshot.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/support/device_paths.h"
#include "engine/variables/variable_cache.h"
#include "forms/storage/form_set_driver.h"
#include "forms/tables/tables.h"

namespace {

// A variable's index changes as form sets come and go, so entries go by what names it. A driver that publishes one
// form set for each of its devices has a store of the same GUID and name for each: the device's path, which a
// configuration request names, tells them apart. A variable of the variable services has no device.
struct SNAPSHOT_KEY {
  EFI_GUID Guid;
  std::u16string Name;
  std::vector<UINT8> Device;

  bool operator==(const SNAPSHOT_KEY&) const = default;
};

struct SNAPSHOT_ENTRY {
  SNAPSHOT_KEY Key;
  PoolBuffer Value;
};

std::vector<SNAPSHOT_ENTRY> gEntrySnapshot;

SNAPSHOT_KEY KeyOf(UINTN VariableIndex, const SETUP_VARIABLE_RECORD& Variable) {
  SNAPSHOT_KEY Key{Variable.Guid, {Variable.Name, std::find(std::begin(Variable.Name), std::end(Variable.Name), 0)}};
  if (!IsDirectVariable(VariableIndex)) {
    const ByteSpan Path = DevicePathBytes(GetHandleDevicePath(Variable.HiiHandle));
    Key.Device.assign(Path.begin(), Path.end());
  }
  return Key;
}

SNAPSHOT_ENTRY* FindEntry(const SNAPSHOT_KEY& Key) {
  for (SNAPSHOT_ENTRY& Entry : gEntrySnapshot) {
    if (Entry.Key == Key)
      return &Entry;
  }
  return nullptr;
}

SNAPSHOT_ENTRY* FindEntry(UINTN VariableIndex) {
  const SETUP_VARIABLE_RECORD* Variable = GetVariableRecord(VariableIndex);
  return Variable ? FindEntry(KeyOf(VariableIndex, *Variable)) : nullptr;
}

}  // namespace

void UpdateEntrySnapshot() {
  for (UINT32 Index = 0; const SETUP_VARIABLE_RECORD* Variable = GetVariableRecord(Index); ++Index) {
    if (SNAPSHOT_KEY Key = KeyOf(Index, *Variable); !FindEntry(Key))
      gEntrySnapshot.push_back({std::move(Key), CopyCachedVariable(Index)});
  }
}

ByteSpan GetEntryValue(UINTN VariableIndex) {
  const SNAPSHOT_ENTRY* Entry = FindEntry(VariableIndex);
  return Entry ? ByteSpan(Entry->Value.Span()) : ByteSpan();
}

void AdoptStoredValue(UINTN VariableIndex) {
  if (SNAPSHOT_ENTRY* Entry = FindEntry(VariableIndex))
    Entry->Value = CopyCachedVariable(VariableIndex);
}
