/*
 * Checks the rules by which tables drive the engine: which hook functions run, which action a key
 * stands for, and which page rules apply to a form set or a boot flow. The hook test tracks calls
 * in a string and a counter, so it sees both their order and the result that comes back. The page
 * tests fill the global form set and page tables themselves and don't start the engine.
 */
#include <gtest/gtest.h>

#include "engine/hooks/hook_list.h"
#include "engine/hooks/page_rules.h"
#include "forms/loader/page_rules.h"
#include "forms/tables/tables.h"

namespace {

std::string gRun;

// Each letter makes a separate function, so gRun spells the order of calls. The result is the
// running count, which shows whose result a hook list returns.
template <char kName>
int Note(int& Calls) {
  gRun += kName;
  return ++Calls;
}

TEST(Hooks, ARowReplacesTheDefault) {
  // The second row names a hook but has no functions. It still replaces the default, so it turns
  // that hook off.
  constexpr HOOK_ROW<int(int&)> kRows[] = {{HOOK_POST_START, {Note<'a'>, Note<'b'>}}, {HOOK_POST_IDLE}};
  const HOOK_LIST<int(int&)> List = kRows;
  int Calls = 0;
  // a returns 1 and b returns 2, and the last result is the one passed on. HOOK_POST_IDLE then
  // runs nothing and gives 0. HOOK_BEFORE_RESET has no row, so its default runs as the third call,
  // or nothing when the default is null.
  EXPECT_EQ(HookEntries(List, HOOK_POST_START, Note<'x'>).Run(Calls), 2);
  EXPECT_EQ(HookEntries(List, HOOK_POST_IDLE, Note<'y'>).Run(Calls), 0);
  EXPECT_EQ(HookEntries(List, HOOK_BEFORE_RESET, Note<'z'>).Run(Calls), 3);
  EXPECT_EQ(HookEntries(List, HOOK_BEFORE_RESET, nullptr).Run(Calls), 0);
  EXPECT_EQ(gRun, "abz");
}

TEST(Keys, MapToActions) {
  constexpr UINT32 kValid = EFI_SHIFT_STATE_VALID;
  // A modifier that a key has no use for makes it no action at all, as Alt does with Up or Control
  // with Shift and Tab. A record without a valid shift state counts as unshifted.
  const std::pair<KEY_RECORD, KeyAction> Cases[] = {
      {{{SCAN_UP, 0}, {kValid}}, KeyAction::Up},
      {{{SCAN_UP, 0}, {kValid | EFI_LEFT_ALT_PRESSED}}, KeyAction::None},
      {{{0, CHAR_TAB}}, KeyAction::Tab},
      {{{0, CHAR_TAB}, {kValid | EFI_LEFT_SHIFT_PRESSED}}, KeyAction::ShiftTab},
      {{{0, CHAR_TAB}, {kValid | EFI_RIGHT_SHIFT_PRESSED}}, KeyAction::ShiftTab},
      {{{0, CHAR_TAB}, {kValid | EFI_RIGHT_SHIFT_PRESSED | EFI_LEFT_CONTROL_PRESSED}}, KeyAction::None},
      {{{0, u'k'}}, KeyAction::LetterK},
      {{{0, u'K'}}, KeyAction::Letter},
      {{{0, u'7'}}, KeyAction::Digit},
      {{{0, u'#'}}, KeyAction::None},
  };
  for (const auto& [Key, Action] : Cases)
    EXPECT_EQ(MapKeyToAction(Key), Action)
        << Key.Key.ScanCode << ' ' << int(Key.Key.UnicodeChar) << ' ' << Key.KeyState.KeyShiftState;
  EXPECT_FALSE(CompareKeyData(EFI_RIGHT_ALT_PRESSED, EFI_LEFT_ALT_PRESSED));
}

TEST(PageRules, ApplyOnlyToTheirOwnFormSet) {
  SETUP_PAGE_RECORD Main = {.FormId = 0x2714, .ParentPage = 5};
  SETUP_PAGE_RECORD Hidden = {.FormId = 0x2711, .ParentPage = 5, .Flags = kPageDynamic | kPageModal};
  SETUP_PAGE_RECORD Stranger = {.FormSetIndex = 1, .FormId = 0x2714, .ParentPage = 5};
  // FormSetIndex points into this table, so Stranger has the same form number as Main but belongs
  // to another form set.
  gFormSetTable = {{kMainFormSetGuid}, {kStartPageGroupMarker}};
  gPageTable = {&Main, &Hidden, &Stranger};
  ApplySetupEntryPageRules();
  EXPECT_EQ(Main.ParentPage, 0);
  // The rule swaps the dynamic flag for the hidden one and must leave the modal flag alone.
  EXPECT_EQ(Hidden.Flags, kPageHidden | kPageModal);
  EXPECT_EQ(Stranger.ParentPage, 5);
}

TEST(PageRules, ABootFlowWithoutStartPagesGetsTheNormalOnes) {
  // A marker row opens a group and carries its boot flow; the rows up to the next marker are its
  // pages. Flow 9 has page 3. Flow 4 has no group, so it gets the group of flow 0, with pages 1
  // and 2.
  constexpr PAGE_RULE kGroups[] = {{kStartPageGroupMarker, 0},
                                   {kMainFormSetGuid, 1},
                                   {kMainFormSetGuid, 2},
                                   {kStartPageGroupMarker, 9},
                                   {kMainFormSetGuid, 3}};
  EXPECT_EQ(FindStartPageGroup(kGroups, 9).front().FormId, 3);
  EXPECT_EQ(FindStartPageGroup(kGroups, 4).size(), 2u);
}

}  // namespace
