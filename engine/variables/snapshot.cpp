#include "engine/variables/snapshot.h"

#include <algorithm>
#include <optional>

#include "engine/hooks/hooks.h"
#include "engine/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "forms/ifr/opcodes.h"
#include "forms/tables/tables.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/protocols/engine_settings.h"

namespace {

// A snapshot is a UINT32 count and that many of these, each followed by its data.
#pragma pack(push, 1)
struct VARIABLE_SNAPSHOT_ELEMENT {
  UINT32 Index;  // at the time of saving
  UINT16 Size;
  EFI_GUID Guid;
  CHAR16 Name[kVariableNameCapacity];
};
#pragma pack(pop)
static_assert(sizeof(VARIABLE_SNAPSHOT_ELEMENT) == 102);

constexpr UINT32 kLeftOut[] = {
    kUserDefaultsVariableIndex, kDynamicLabelsVariableIndex,   kDriveSecurityVariableIndex, kBootOrderVariableIndex,
    kLegacyOrderVariableIndex,  kBootOptionCountVariableIndex, kBootMenuCountVariableIndex,
};

// The user defaults are the board's settings. Another driver keeps its own settings, or refuses to, and one card's
// form set can hold more than the variable services take in one variable.
bool BelongsInSnapshot(UINT32 Index) {
  return std::find(std::begin(kLeftOut), std::end(kLeftOut), Index) == std::end(kLeftOut) &&
         !IsOtherDriversStore(Index);
}

struct SECRET_RANGE {
  UINT32 Index;
  UINTN Offset;
  UINTN Size;
};

std::vector<SECRET_RANGE> FindPasswords() {
  std::vector<SECRET_RANGE> Passwords = {{kEngineSettingsVariableIndex, 0, kPasswordFieldsSize}};
  ForEachControl([&Passwords](const SETUP_CONTROL_RECORD& Control) {
    if (Control.Kind == CONTROL_KIND::Password)
      Passwords.push_back({Control.VariableIndex, Control.VariableOffset, GetQuestionStorageWidth(Control.Opcode)});
  });
  return Passwords;
}

// Leaves the password bytes of Target as they are.
void CopyAroundPasswords(MutableByteSpan Target, ByteSpan Source, UINT32 Index,
                         std::span<const SECRET_RANGE> Passwords) {
  for (UINTN Offset = 0; Offset < std::min(Target.size(), Source.size()); ++Offset) {
    const auto Covers = [&](const SECRET_RANGE& Range) {
      return Range.Index == Index && Offset >= Range.Offset && Offset - Range.Offset < Range.Size;
    };
    if (std::none_of(Passwords.begin(), Passwords.end(), Covers))
      Target[Offset] = Source[Offset];
  }
}

VARIABLE_SNAPSHOT_ELEMENT DescribeVariable(UINT32 Index, UINT16 Size) {
  const SETUP_VARIABLE_RECORD& Variable = gVariableTable[Index];
  VARIABLE_SNAPSHOT_ELEMENT Element = {Index, Size, Variable.Guid, {}};
  for (UINTN Character = 0; Character + 1 < kVariableNameCapacity && Variable.Name[Character] != 0; ++Character)
    Element.Name[Character] = Variable.Name[Character];
  return Element;
}

bool IsSameVariable(const VARIABLE_SNAPSHOT_ELEMENT& Element, UINT32 Index) {
  constexpr UINTN kIdentityOffset = offsetof(VARIABLE_SNAPSHOT_ELEMENT, Guid);
  const VARIABLE_SNAPSHOT_ELEMENT Current = DescribeVariable(Index, 0);
  const ByteSpan Identity = BytesOf(Element).subspan(kIdentityOffset);
  return std::equal(Identity.begin(), Identity.end(), BytesOf(Current).subspan(kIdentityOffset).begin());
}

UINT32 CachedVariableCount() {
  return static_cast<UINT32>(std::min(gVariableCache.size(), gVariableTable.size()));
}

// The indexes may have moved since the snapshot was made.
std::optional<UINT32> FindVariableOf(const VARIABLE_SNAPSHOT_ELEMENT& Element) {
  const UINT32 SavedIndex = Element.Index;
  if (SavedIndex < CachedVariableCount() && gVariableCache[SavedIndex].size() == Element.Size &&
      IsSameVariable(Element, SavedIndex))
    return SavedIndex;
  for (UINT32 Index = 0; Index < CachedVariableCount(); ++Index) {
    if (gVariableTable[Index].Size == Element.Size && IsSameVariable(Element, Index))
      return Index;
  }
  return std::nullopt;
}

}  // namespace

EFI_STATUS SaveVariableSnapshot() {
  EnsureVariableCache();
  const std::vector<SECRET_RANGE> Passwords = FindPasswords();
  ByteWriter Elements;
  UINT32 Count = 0;
  for (UINT32 Index = 0; Index < CachedVariableCount(); ++Index) {
    const ByteSpan Value = gVariableCache[Index];
    if (!BelongsInSnapshot(Index) || Value.size() > UINT16_MAX)
      continue;
    std::vector<UINT8> Data(Value.size());
    CopyAroundPasswords(Data, Value, Index, Passwords);
    Elements.Write(DescribeVariable(Index, static_cast<UINT16>(Data.size()))).Bytes(Data);
    ++Count;
  }
  const std::vector<UINT8> Snapshot = ByteWriter().U32(Count).Bytes(Elements.Span()).Take();
  return WriteVariableByIndex(kUserDefaultsVariableIndex, Snapshot.data(), Snapshot.size());
}

bool HasVariableSnapshot() {
  EnsureVariableCache();
  return !CopyCachedVariable(kUserDefaultsVariableIndex).empty();
}

void RestoreVariableSnapshot() {
  const PoolBuffer Snapshot = CopyCachedVariable(kUserDefaultsVariableIndex);
  if (!Snapshot)
    return;
  const std::vector<SECRET_RANGE> Passwords = FindPasswords();
  ByteReader Reader(Snapshot);
  for (UINT32 Left = Reader.U32(); Left > 0; --Left) {
    const auto Element = Reader.Read<VARIABLE_SNAPSHOT_ELEMENT>();
    const ByteSpan Data = Reader.Bytes(Element.Size);
    if (!Reader.Ok())
      break;
    // The engine's counts of pages, drivers and drives describe the machine as it is now.
    const std::optional<UINT32> Index = FindVariableOf(Element);
    if (Index && BelongsInSnapshot(*Index) && !IsInternalVariable(*Index))
      CopyAroundPasswords(gVariableCache[*Index].Span(), Data, *Index, Passwords);
  }
  RunHook(HOOK_VARIABLES_RESTORED);
  gResetRequired = true;
}
