/*
 * Runs the variable cache against simulated firmware storage. The fixture fills gVariableTable
 * with numbered records and stores data for one of them; tests then edit through SetCachedValue,
 * look at the cache and at storage separately, and call RebuildVariableCache when newly stored
 * bytes have to replace cached ones. An edit normally stays in the cache until something writes it
 * out, while WriteVariableByIndex goes to storage as the record's flags allow. The language, the
 * boot orders and the user defaults have rules of their own, and their tests rely on global tables
 * such as gBootOptions and gStdDefaults being filled before the cache is used.
 */
#include "engine/variables/variable_cache.h"

#include "engine/support/languages.h"
#include "engine/variables/snapshot.h"
#include "engine/variables/special_values.h"
#include "forms/actions/setup_actions.h"
#include "forms/tables/tables.h"
#include "tests/host/engine/engine_fixture.h"

namespace {

using testing::ElementsAre;

// Record 55 is the one with stored bytes. Record 56 is in the table but has nothing stored, and 57
// lies past the table's end, so the three neighbours cover the three cases of a lookup.
constexpr UINT32 kStore = 55;
// Marks a slot of an edited order that holds no option.
constexpr UINT16 P = 0xFFFF;

rig::Bytes Cached(UINT32 Index) {
  return {gVariableCache[Index].begin(), gVariableCache[Index].end()};
}

class Cache : public testing::Test {
 protected:
  // An index equals a record's position only if the table starts out empty. Nothing here builds
  // the cache: the first test reads the stored bytes without a rebuild, while tests that store
  // again after an access have to ask for one.
  Cache() {
    for (UINT32 Index = 0; Index <= kStore + 1; ++Index) {
      SETUP_VARIABLE_RECORD& Variable = gVariableTable.emplace_back();
      Variable.Guid = EFI_GLOBAL_VARIABLE;
      Variable.Flags = kVariableEfiStore;
      Variable.Size = 3;
      // copy writes no terminator, so the end of the name comes from the zeros of the new record.
      NameOf(Index).copy(Variable.Name, kVariableNameCapacity);
    }
    Store(kStore, rig::Bytes{1, 2, 3});
  }

  static std::u16string NameOf(UINT32 Index) { return u"V" + rig::Widen(std::to_string(Index)); }
  static void Store(UINT32 Index, ByteSpan Data) { PutGlobal(NameOf(Index), Data); }
  static rig::Bytes Stored(UINT32 Index) { return rig::VariableData(NameOf(Index)); }

  template <typename T>
  static EFI_STATUS Set(UINT32 Index, UINTN Offset, T Value) {
    // The width of the write comes from the argument's type, which is why callers spell out UINT8
    // or UINT16.
    return SetCachedValue(Index, Offset, sizeof(Value), &Value);
  }
};

TEST_F(Cache, RangesReadAsZeroBeyondTheEndAndGrowWhenWritten) {
  // Starting with all bits set shows that the bytes beyond the end are really written as zero and
  // not just left alone.
  UINT32 Value = ~0u;
  EXPECT_EQ(GetCachedValue(kStore, 1, sizeof(Value), &Value), EFI_SUCCESS);
  // Four bytes from offset 1 of {1, 2, 3} are 2, 3, 0, 0, which is 0x0302 in little-endian order.
  EXPECT_EQ(Value, 0x0302u);
  EXPECT_EQ(GetCachedValue(kStore + 1, 0, 1, &Value), EFI_INVALID_PARAMETER);
  EXPECT_EQ(GetCachedValue(kStore + 2, 0, 1, &Value), EFI_INVALID_PARAMETER);
  // This offset plus two wraps round to 1, so a range check on the sum alone would let the write
  // through.
  EXPECT_EQ(Set(kStore, ~UINTN{0}, UINT16{9}), EFI_INVALID_PARAMETER);

  // Writing offset 4 of a three-byte value extends it to five bytes, and the skipped byte 3
  // becomes zero. The next line does the same to a record that could not even be read a moment
  // ago.
  Set(kStore, 4, UINT8{9});
  Set(kStore + 1, 1, UINT8{8});
  EXPECT_THAT(Cached(kStore), ElementsAre(1, 2, 3, 0, 9));
  EXPECT_THAT(Cached(kStore + 1), ElementsAre(0, 8));
  EXPECT_THAT(Stored(kStore), ElementsAre(1, 2, 3));
}

TEST_F(Cache, OnlyTheUsersVariablesCountAsChanges) {
  Set(kBootMenuCountVariableIndex, 0, UINT16{2});
  // The byte does change here, from 1 to 'x', so the flag stays clear because of the quiet call
  // and not because the value is equal.
  SetCachedValueQuiet(kStore, 0, 1, "x");
  EXPECT_FALSE(gVariablesChanged);
  Set(kStore, 0, UINT8{2});
  EXPECT_TRUE(gVariablesChanged);
}

TEST_F(Cache, WritesFollowTheVariablesFlags) {
  const rig::Bytes New = {7, 7};
  EXPECT_EQ(WriteVariableByIndex(kStore, New.data(), New.size()), EFI_SUCCESS);
  EXPECT_EQ(*rig::FindVariable(NameOf(kStore)),
            (rig::VARIABLE{NameOf(kStore), EFI_GLOBAL_VARIABLE, kStoredRuntimeVariable, New}));
  EXPECT_EQ(Cached(kStore), New);

  // From here on a write that reaches storage fails, so a success below proves that storage was
  // not asked. The failed write also has to leave the cached bytes as they were.
  rig::FilterVariableWrites([](const rig::VARIABLE&) { return EFI_DEVICE_ERROR; });
  EXPECT_EQ(WriteVariableByIndex(kStore, "x", 1), EFI_DEVICE_ERROR);
  gVariableTable[kStore].Flags |= kVariableReadOnly;
  EXPECT_EQ(WriteVariableByIndex(kStore, "x", 1), EFI_SUCCESS);
  EXPECT_EQ(Cached(kStore), New);
  // A plain assignment, so the read-only and storage flags go away too. The write now changes the
  // cache alone.
  gVariableTable[kStore].Flags = kVariableMemoryOnly;
  EXPECT_EQ(WriteVariableByIndex(kStore, "x", 1), EFI_SUCCESS);
  EXPECT_THAT(Cached(kStore), ElementsAre('x'));
}

TEST_F(Cache, ARebuildDropsEditsAndFillsGapsFromTheFallback) {
  Set(kStore, 0, UINT8{9});
  // Record 55 is stored, so its fallback byte must be ignored; record 56 is not stored and takes
  // the fallback's 'e'.
  WriteCachedRange(gStdDefaults, kStore, 0, 1, "d");
  WriteCachedRange(gStdDefaults, kStore + 1, 0, 1, "e");
  EXPECT_EQ(RebuildVariableCache(&gStdDefaults), EFI_SUCCESS);
  EXPECT_THAT(Cached(kStore), ElementsAre(1, 2, 3));
  EXPECT_THAT(Cached(kStore + 1), ElementsAre('e'));
}

TEST_F(Cache, TheLanguageIsAPositionToQuestionsAndACodeInStorage) {
  PutGlobal(u"PlatformLangCodes", BytesOf("en-US;zh-cht;chs"));
  Store(kLanguageVariableIndex, BytesOf("zh-cht"));
  LoadLanguageTable();
  UINT8 Position = 0;
  GetCachedValue(kLanguageVariableIndex, 0, 1, &Position);
  // The stored code is second in the list, so a question sees 1 although the variable holds text.
  EXPECT_EQ(Position, 1);

  // Three codes leave positions 0 to 2. The refused write must leave the seven bytes of the cached
  // code, terminator included, and must not count as a change.
  EXPECT_EQ(Set(kLanguageVariableIndex, 0, UINT16{3}), EFI_INVALID_PARAMETER);
  EXPECT_EQ(Cached(kLanguageVariableIndex).size(), sizeof("zh-cht"));
  EXPECT_FALSE(gVariablesChanged);
  EXPECT_EQ(Set(kLanguageVariableIndex, 0, UINT8{2}), EFI_SUCCESS);
  // A language choice reaches storage at once, as a terminated code, without a save.
  EXPECT_THAT(Stored(kLanguageVariableIndex), ElementsAre('c', 'h', 's', 0));
}

TEST_F(Cache, EditingOneSlotKeepsTheBootOrderConsistent) {
  for (const UINT16 Number : {1, 2, 3, 4})
    gBootOptions.push_back({Number, LOAD_OPTION_ACTIVE});
  // The hidden option has to keep its place behind the visible slots in the cases that include it.
  gBootOptions.push_back({9, LOAD_OPTION_ACTIVE | LOAD_OPTION_HIDDEN});
  // Choosing an option that is already in another slot swaps the two, so 3 in slot 0 gives {3, 2,
  // 1, 4, 9}. A placeholder closes the gap and moves behind the remaining visible options. With
  // {1, 2, 3, P, 9}, putting 2 in slot 3 first gives {1, P, 3, 2, 9} and then {1, 3, 2, P, 9}. An
  // option that was in no slot simply replaces the old one, so 4 in slot 0 pushes 1 out. Slot 2 of
  // a two-entry order is refused.
  const struct {
    OptionOrder Before;
    UINTN Slot;
    UINT16 Choice;
    OptionOrder After;
  } Cases[] = {
      {{1, 2, 3, 4, 9}, 0, 3, {3, 2, 1, 4, 9}}, {{1, 2, 3, 4, 9}, 0, P, {2, 3, 4, P, 9}},
      {{1, 2, 3, P, 9}, 3, 2, {1, 3, 2, P, 9}}, {{1, 2, P, P, 9}, 3, 4, {1, 2, 4, P, 9}},
      {{1, 2, P, P, 9}, 0, 4, {4, 2, P, P, 9}}, {{1, 2}, 2, 3, {1, 2}},
  };
  for (const auto& [Before, Slot, Choice, After] : Cases) {
    Store(kBootOrderVariableIndex, BytesOfElements(Before));
    // Drops what the previous case left in the cache.
    RebuildVariableCache();
    EXPECT_EQ(Set(kBootOrderVariableIndex, Slot * 2, Choice),
              Slot < Before.size() ? EFI_SUCCESS : EFI_INVALID_PARAMETER);
    EXPECT_EQ(ParseOrder(Cached(kBootOrderVariableIndex)), After);
  }
}

TEST_F(Cache, ADefaultOrderTakesTheEditedForm) {
  gBootOptions = {{1, LOAD_OPTION_ACTIVE},
                  {2, 0},
                  {3, LOAD_OPTION_ACTIVE},
                  {8, LOAD_OPTION_HIDDEN},
                  {9, LOAD_OPTION_ACTIVE | LOAD_OPTION_HIDDEN}};
  Store(kBootOrderVariableIndex, BytesOfElements(OptionOrder{1, 2, 3, 9, 8}));
  RebuildVariableCache();
  // The current order has three visible slots, so shorter defaults are padded to three, and the
  // hidden options follow in their current order, 9 before 8. In {3, 8, 7, 3, 1} the hidden 8
  // leaves the middle, the unknown 7 and the second 3 are dropped, and one slot stays empty.
  // Option 2 is kept even though it is inactive.
  const std::pair<OptionOrder, OptionOrder> Cases[] = {
      {{2}, {2, P, P, 9, 8}},
      {{3, 8, 7, 3, 1}, {3, 1, P, 9, 8}},
      {{1, 2, 3}, {1, 2, 3, 9, 8}},
  };
  for (const auto& [Default, Edited] : Cases)
    EXPECT_EQ(ParseOrder(ToEditedOrder(kBootOrderVariableIndex, BytesOfElements(Default))), Edited);
}

TEST_F(Cache, DisabledEntriesBecomePlaceholders) {
  gBootOptions = {{1, LOAD_OPTION_ACTIVE}, {2, 0}, {3, LOAD_OPTION_HIDDEN}};
  Store(kBootOrderVariableIndex, BytesOfElements(OptionOrder{1, 2, 3}));
  // The second group claims more entries than there are.
  Store(kLegacyOrderVariableIndex, BytesOfElements(OptionOrder{2, 0, 6, 3, 0xFF05, 3, 0, 12, 0xFF01}));
  RebuildVariableCache();
  EXPECT_THAT(ParseOrder(Cached(kBootOrderVariableIndex)), ElementsAre(1, P, 3));
  EXPECT_THAT(ParseOrder(Cached(kLegacyOrderVariableIndex)), ElementsAre(2, 0, 6, 3, P, 3, 0, 12, 0xFF01));
}

TEST_F(Cache, UserDefaultsNeitherHoldNorRevertPasswords) {
  const auto Settings = [](const CHAR16* Password, QUIET_BOOT_MODE Mode) {
    ENGINE_SETTINGS Value = {.QuietBoot = Mode};
    // Six bytes are the three characters alone; the rest of the password field is already zero.
    std::memcpy(Value.AdministratorPassword, Password, 6);
    return rig::Bytes(BytesOf(Value).begin(), BytesOf(Value).end());
  };
  Store(kEngineSettingsVariableIndex, Settings(u"OLD", QUIET_BOOT_MODE::Logo));
  Store(kDriveSecurityVariableIndex, BytesOf(u"OLD"));
  ASSERT_EQ(SaveVariableSnapshot(), EFI_SUCCESS);
  const rig::Bytes Snapshot = Stored(kUserDefaultsVariableIndex);
  const ByteSpan Secret = BytesOf(u"OLD");
  EXPECT_TRUE(std::search(Snapshot.begin(), Snapshot.end(), Secret.begin(), Secret.end()) == Snapshot.end());

  Store(kEngineSettingsVariableIndex, Settings(u"NEW", QUIET_BOOT_MODE::Off));
  RebuildVariableCache();
  RestoreVariableSnapshot();
  // The quiet boot mode returns to the saved Logo, but the password set after the snapshot stays.
  EXPECT_EQ(Cached(kEngineSettingsVariableIndex), Settings(u"NEW", QUIET_BOOT_MODE::Logo));
  EXPECT_TRUE(gResetRequired);
}

TEST_F(Cache, UserDefaultsDoNotBringBackAnOldCountOfPages) {
  Store(kDynamicPageCountVariableIndex, rig::Bytes{2, 0, 0});
  RebuildVariableCache();
  SaveVariableSnapshot();
  Store(kDynamicPageCountVariableIndex, rig::Bytes{5, 0, 0});
  RebuildVariableCache();
  RestoreVariableSnapshot();
  // The restored snapshot held 2, yet the present count of 5 wins.
  EXPECT_THAT(Cached(kDynamicPageCountVariableIndex), ElementsAre(5, 0, 0));
}

TEST_F(Cache, UserDefaultsFindAVariableThatHasMovedAndSurviveDamage) {
  SaveVariableSnapshot();
  rig::Bytes Snapshot = Stored(kUserDefaultsVariableIndex);
  Snapshot[3] = 0x7F;  // the count
  // Cuts the end off the last record, so the reader meets both a count that is too high and data
  // that stops early.
  Snapshot.pop_back();
  Store(kUserDefaultsVariableIndex, Snapshot);
  Store(kStore, rig::Bytes{9, 9});
  // The variable keeps its name but now sits at index 40, so a restore that went by index would
  // miss it.
  std::swap(gVariableTable[kStore], gVariableTable[40]);
  RebuildVariableCache();
  RestoreVariableSnapshot();
  // The saved value was {1, 2, 3}; two bytes come back, as the present value is two bytes long and
  // the snapshot's final byte is gone.
  EXPECT_THAT(Cached(40), ElementsAre(1, 2));
}

}  // namespace
