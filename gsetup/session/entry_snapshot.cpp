#include "gsetup/session/entry_snapshot.h"

#include <algorithm>
#include <string>

#include "engine/variables/variable_cache.h"
#include "forms/tables/tables.h"

namespace {

// A variable's index changes as form sets come and go, so entries go by what names it.
struct SNAPSHOT_ENTRY {
  EFI_GUID Guid;
  std::u16string Name;
  PoolBuffer Value;
};

std::vector<SNAPSHOT_ENTRY> gEntrySnapshot;

std::u16string_view NameOf(const SETUP_VARIABLE_RECORD& Variable) {
  return {Variable.Name, std::find(std::begin(Variable.Name), std::end(Variable.Name), 0)};
}

const SNAPSHOT_ENTRY* FindEntry(const SETUP_VARIABLE_RECORD& Variable) {
  for (const SNAPSHOT_ENTRY& Entry : gEntrySnapshot) {
    if (Entry.Guid == Variable.Guid && Entry.Name == NameOf(Variable))
      return &Entry;
  }
  return nullptr;
}

}  // namespace

void UpdateEntrySnapshot() {
  for (UINT32 Index = 0; const SETUP_VARIABLE_RECORD* Variable = GetVariableRecord(Index); ++Index) {
    if (!FindEntry(*Variable))
      gEntrySnapshot.push_back({Variable->Guid, std::u16string(NameOf(*Variable)), CopyCachedVariable(Index)});
  }
}

ByteSpan GetEntryValue(UINTN VariableIndex) {
  const SETUP_VARIABLE_RECORD* Variable = GetVariableRecord(VariableIndex);
  const SNAPSHOT_ENTRY* Entry = Variable ? FindEntry(*Variable) : nullptr;
  return Entry ? ByteSpan(Entry->Value.Span()) : ByteSpan();
}
