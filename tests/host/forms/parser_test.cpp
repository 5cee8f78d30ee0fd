/*
 * Builds small form sets opcode by opcode and checks what the parser makes of them: controls and
 * flags, defaults, the tree of pages, storage and identities. Open publishes the forms through the
 * fixture's driver and loads them, after which the tests read the global tables or go through the
 * question functions. The last tests turn to input that is unsuitable, too large or damaged, where
 * one bad form set must not keep the others from loading. Expected bytes and flags are written
 * out, so a change of layout shows here first.
 */
#include <random>

#include "engine/variables/variable_index.h"
#include "forms/actions/setup_actions.h"
#include "forms/ifr/opcodes.h"
#include "forms/storage/browser_strings.h"
#include "forms/storage/options.h"
#include "forms/storage/special_controls.h"
#include "tests/host/forms/forms_fixture.h"

namespace {

class Parser : public FormsTest {
 protected:
  // The texts get the string ids 2, 3 and 4. The forms below use the numbers directly: 4 as the
  // default \"hi\", and 2 and 3 as the names of values in a name/value store.
  Parser() : FormsTest({u"Speed", u"Label", u"hi"}) {}

  UINT16 ParentFormOf(UINT16 FormId) const { return gPageTable[Driver.Page(FormId).ParentPage]->FormId; }
  const SETUP_CONTROL_RECORD& ControlOf(UINT16 FormId, UINTN Position) const {
    return *Driver.Page(FormId).Controls.at(Position);
  }
};

TEST_F(Parser, StatementsBecomeControlsWithTheirFlags) {
  Open(Form(
      1, Subtitle(Numeric({.Id = 1, .Flags = EFI_IFR_FLAG_RESET_REQUIRED}, 4, Op(IfrOp::Refresh, {{10}}))) +
             Checkbox({.Id = 2, .Offset = 4}, 0,
                      Op(IfrOp::Guid, Raw("7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid)) + Op(IfrOp::Refresh, {{52}})) +
             Op(IfrOp::Locked) + Question(IfrOp::Time, {.Id = 3, .Store = 0}, Raw(EFI_QF_STORAGE_TIME)) +
             Op(IfrOp::ModalTag)));
  std::vector<std::pair<CONTROL_KIND, UINT32>> Controls;
  for (const SETUP_CONTROL_RECORD* Control : Driver.Page().Controls)
    Controls.emplace_back(Control->Kind, Control->Flags);
  using testing::Pair;
  // The second byte of the flags is five times the refresh interval: 10 gives 50, which is 0x32,
  // and 52 would give 260, which does not fit and becomes 0xFF. The bit 0x10 appears from the
  // control after Locked onwards. Locked and ModalTag show nothing but still take a place in the
  // list, as kind None.
  EXPECT_THAT(Controls, ElementsAre(Pair(CONTROL_KIND::Subtitle, 0x01), Pair(CONTROL_KIND::Numeric, 0x3209),
                                    Pair(CONTROL_KIND::BoardCheckbox, 0xFF01), Pair(CONTROL_KIND::None, 0x01),
                                    Pair(CONTROL_KIND::Time, 0x0511), Pair(CONTROL_KIND::None, 0x11)));
  EXPECT_TRUE(IsModalPage(Driver.Page().PageId));
  EXPECT_EQ(GetIfrMaximum(Driver.Question(1).Opcode), 0xFFFFFFFF);
}

TEST_F(Parser, DefaultsAreAsWideAsTheirQuestions) {
  const UINT16 Order[] = {2, 1};
  Open(Form(1, Checkbox({.Id = 1}, EFI_IFR_CHECKBOX_DEFAULT) +
                   OneOf({.Id = 2, .Offset = 1}, Option(IfrType::Uint8, UINT8{4}, EFI_IFR_OPTION_DEFAULT_MFG) +
                                                     Option(IfrType::Uint8, UINT8{7}, EFI_IFR_OPTION_DEFAULT)) +
                   Subtitle(Numeric({.Id = 3, .Offset = 2}, 2,
                                    Default(IfrType::Uint8, UINT8{9}) + Default(IfrType::Uint8, UINT8{5}, 1))) +
                   String({.Id = 4, .Offset = 4}, 3, Default(IfrType::String, EFI_STRING_ID{4})) +
                   Question(IfrOp::OrderedList, {.Id = 5, .Offset = 10}, {{2, 0}},
                            Option(IfrType::Uint16, UINT16{1}) + Default(IfrType::Buffer, Order)) +
                   Numeric({.Id = 6, .Offset = 14}, 1, ComputedDefault(Number(3))) +
                   Numeric({.Id = 7, .Offset = 15}, 1, ComputedDefault(Number(3) + Number(4) + Op(IfrOp::Add)))));
  const UINT32 Store = Driver.Question(1).VariableIndex;
  // Read by offset: 1 for the checkbox, 7 for the one-of, then 9 widened to two bytes. The string
  // takes six bytes for its three characters, the list is 2 and 1 as 16-bit numbers, and the
  // computed 3 fits at 14. The sum at 15 stays 0 here, because it is worked out on request, as the
  // last line of the test shows.
  EXPECT_THAT(gStdDefaults[Store].Span().first(16), ElementsAre(1, 7, 9, 0, 'h', 0, 'i', 0, 0, 0, 2, 0, 1, 0, 3, 0));
  EXPECT_THAT(gMfgDefaults[Store].Span().first(4), ElementsAre(0, 4, 0, 0));
  EXPECT_THAT(ControlOf(1, 2).StandardDefault, IsEmpty()) << "the subtitle";
  EXPECT_THAT(EvaluateValueExpression(Driver.Question(7)), ElementsAre(7, 0, 0, 0, 0, 0, 0, 0));
}

TEST_F(Parser, FormsHangUnderTheLastFormThatLeadsToThemOrUnderTheFirst) {
  rig::FormDriver Other;
  Other.Publish(Form(1, {}) + Form(4, Goto(1, Raw(UINT16{0}, Driver.Guid))));
  Open(Form(1, Goto(2) + Goto(99) + Question(IfrOp::Ref, {.Store = 0})) + Form(2, Goto(3, Raw(UINT16{7}))) +
       Form(3, Goto(2) + Goto(4, Raw(UINT16{0}, Other.Guid))) + Form(4, {}));
  // Form 3 is the last to lead to form 2, but it hangs under form 2 itself, so the goto from form
  // 1 decides.
  EXPECT_EQ(ParentFormOf(2), 1) << "the cycle of 2 and 3 is cut";
  EXPECT_EQ(ParentFormOf(3), 2);
  EXPECT_EQ(ParentFormOf(4), 1) << "the goto in 3 means the other form set's 4";
  EXPECT_TRUE(Driver.Page(1).Has(kPageDynamic));
  EXPECT_FALSE(Driver.Page(4).Has(kPageDynamic));

  EXPECT_EQ(ControlOf(3, 1).TargetPage, Other.Page(4).PageId);
  EXPECT_EQ(ControlOf(2, 0).TargetQuestionId, 7);
  // No form 99 exists and the ref question names no target at all. Both gotos then lead to the
  // page of form 1, so TargetPage is a valid page even for them.
  EXPECT_EQ(ControlOf(1, 1).TargetPage, Driver.Page(1).PageId);
  EXPECT_EQ(ControlOf(1, 2).TargetPage, Driver.Page(1).PageId);
  EXPECT_EQ(Driver.Page(1).ParentPage, Other.Page(4).PageId);
  // Form 3 does lead here, but the way up from it is form 2, form 1 and then this very page.
  // Walking up the parents would never end, so the page goes under the first form of its own set.
  EXPECT_EQ(Other.Page(4).ParentPage, Other.Page(1).PageId) << "hanging it under form 3 would close a cycle";
}

TEST_F(Parser, QuestionsWithoutAStoreKeepTheirValuesInMemory) {
  // Store 77 is declared nowhere, and its question is treated like the one with store 0. Neither
  // value may reach the setup variable or the driver's data, not even on saving, so going back to
  // the previous values leaves the default 6 and, where there is no default, 0.
  Open(Form(1, Numeric({.Id = 1, .Store = 0}, 2, Default(IfrType::Uint8, UINT8{6})) + Numeric({.Id = 2, .Store = 77})));
  EXPECT_EQ(ValueOf(1), 6);
  Set(1, 0x1234);
  Set(2, 0x56);
  EXPECT_EQ(ValueOf(1), 0x1234);
  EXPECT_THAT(CopyCachedVariable(kSetupVariableIndex).Span(), IsEmpty());
  EXPECT_EQ(SaveSetupVariables(), EFI_SUCCESS);
  EXPECT_EQ(Driver.Data, Bytes(Driver.kStoreSize));
  LoadPreviousValues();
  EXPECT_EQ(ValueOf(1), 6);
  EXPECT_EQ(ValueOf(2), 0);
}

TEST_F(Parser, NameValueStoresRoundTripBesideABufferOfTheSameGuid) {
  Driver.Data[3] = 9;
  Driver.NamedValues = {{u"Speed", u"01f4"}, {u"Label", u"006f006B"}};
  // In a name/value store the offset is the string id of the name, so question 2 means \"Label\",
  // while question 3 with the same number 3 means byte 3 of the buffer.
  Open(Form(1, Numeric({.Id = 1, .Offset = 2, .Store = kNameValueStore}, 2) +
                   String({.Id = 2, .Offset = 3, .Store = kNameValueStore}, 8) + Numeric({.Id = 3, .Offset = 3})));
  // The digits 01f4 are 500. A string has four digits for each character, so 006f and 006B are
  // \"ok\", and both cases of letters are accepted.
  EXPECT_EQ(ValueOf(1), 500);
  EXPECT_EQ(TextInBuffer(GetQuestionBytes(Driver.Question(2))), u"ok");
  EXPECT_EQ(ValueOf(3), 9);

  Set(1, 0xABC);
  SetQuestionBytes(Driver.Question(2), TextToBytes(u"new"));
  EXPECT_EQ(SaveSetupVariables(), EFI_SUCCESS);
  // Written back in capitals and at full width: 0xABC in a two-byte question becomes 0ABC. The
  // string ends with its last character, without a terminator or the unused rest of its eight
  // characters.
  EXPECT_EQ(Driver.NamedValues, (decltype(Driver.NamedValues){{u"Speed", u"0ABC"}, {u"Label", u"006E00650077"}}));
}

TEST_F(Parser, IdentitiesAreUniqueWithinAForm) {
  Open(Form(1, Text() + Numeric({.Id = 5}) + Text() + Numeric({.Id = 5}) + Rule(5, Op(IfrOp::True))));
  std::vector<std::array<UINT16, 2>> Identities;
  for (const SETUP_CONTROL_RECORD* Control : Driver.Page().Controls)
    Identities.push_back({Control->FirstIdentity, Control->SecondIdentity});
  // The second number is 0 for the first use of a question id and otherwise the position in the
  // form, counted from 1. The repeated 5 in fourth place thus becomes 5 and 4, and the rule, which
  // shares the number, 5 and 5.
  EXPECT_EQ(Identities, (decltype(Identities){{0, 1}, {5, 0}, {0, 3}, {5, 4}, {5, 5}}));
}

TEST_F(Parser, UnsuitableAndMalformedFormSetsAreSkippedAndTheOthersLoad) {
  const EFI_GUID Guid = {0xBAD};
  const Ifr Good = FormSet(Guid, Form(1, Text()));
  Ifr TooDeep = Text();
  for (int Level = 0; Level < 60; ++Level)
    TooDeep = Subtitle(TooDeep);
  const std::pair<const char*, Ifr> Cases[] = {
      {"another class", FormSet(Guid, Form(1, Text()), EFI_GUID{1})},
      {"no class", Scope(Op(IfrOp::FormSet, Raw(Guid, UINT32{0}, UINT8{0})), Form(1, Text()))},
      {"no form set", Form(1, Text())},
      {"cut short", {Bytes(Good.Data.begin(), Good.Data.end() - 3)}},
      {"an END too many", Good + Op(IfrOp::End)},
      {"an opcode of no length", FormSet(Guid, Form(1, {{0x70, 0x00}}))},
      {"a short question", FormSet(Guid, Form(1, Op(IfrOp::Numeric, {{1, 2, 3}})))},
      {"a condition without a scope", FormSet(Guid, Form(1, Op(IfrOp::SuppressIf)))},
      {"a form map without a method", FormSet(Guid, Scope(Op(IfrOp::FormMap, {{1, 0}}), {}))},
      {"scopes too deep", FormSet(Guid, Form(1, TooDeep))},
  };
  // Published after the bad package in each round, so it shows that loading goes on past a form
  // set that was refused. An opcode of length zero, for one, must end the parse, since it would
  // never move on to the next opcode.
  rig::FormDriver Later;
  for (const auto& [Name, Package] : Cases) {
    Driver.PublishPackage(Package);
    Later.Publish(Form(1, Text()));
    OpenSetup();
    EXPECT_EQ(FindPageByFormSetGuid(Guid), nullptr) << Name;
    EXPECT_NE(FindPageByFormSetGuid(Later.Guid), nullptr) << Name;
  }
}

TEST_F(Parser, EveryVariableFromTheThreeHundredthOnIsReportedAndKept) {
  Open(Form(1, Text()));
  const UINTN Before = gVariableTable.size();
  // The table must have room for two more entries before the limit matters, so that stores 299 and
  // 300, the three hundredth and the next, both come from this test. Each of them brings one
  // message box, yet the question in the last store still finds it.
  ASSERT_LT(Before, 299u);
  Ifr Stores;
  for (UINTN Number = Before; Number < 301; ++Number)
    Stores += VarStore(Driver.Guid, "Store" + std::to_string(Number), 4, UINT16(10 + Number));
  Driver.Publish(Stores + Form(1, Numeric({.Id = 1, .Store = UINT16(10 + 300)})));
  Messages.clear();
  OpenSetup();
  EXPECT_EQ(gVariableTable.size(), 301u);
  const std::string Box = " Unrecoverable Error: Reached QVT Maximum supported variables";
  EXPECT_THAT(Messages, ElementsAre(Box, Box));
  EXPECT_EQ(std::u16string_view(gVariableTable[Driver.Question(1).VariableIndex].Name), u"Store300");
}

// The sanitizers are the judge here.
TEST_F(Parser, DamagedPackagesAreHandledWithinTheirBounds) {
  const Ifr Expression = EqIdVal(1, 0) + Op(IfrOp::RuleRef, {{1}}) + Op(IfrOp::And);
  const Ifr Whole = Driver.Package(
      Form(1, Rule(1, StringRef(2) + Op(IfrOp::Length) + QuestionRef(2) + Op(IfrOp::LessThan)) +
                  Goto(2, Raw(UINT16{1}, Driver.Guid)) +
                  SuppressIf(Expression, OneOf({.Id = 1, .Flags = EFI_IFR_FLAG_CALLBACK},
                                               SuppressIf(Expression, Option(IfrType::Uint8, UINT8{1}, 0x30))))) +
      Scope(Op(IfrOp::FormMap, Raw(UINT16{2}, UINT16{1}, kStandardFormGuid)),
            Numeric({.Id = 2}, 2,
                    Op(IfrOp::Read) + Scope(Op(IfrOp::This), Scope(Op(IfrOp::Map), Number(0) + Number(1))) +
                        ComputedDefault(Number(1)) + Check(IfrOp::NoSubmitIf, 1, Expression)) +
                String({.Id = 3, .Offset = 2, .Store = kNameValueStore, .Flags = EFI_IFR_FLAG_CALLBACK}, 9)));
  std::mt19937 Random(1);
  for (int Round = 0; Round < 1500; ++Round) {
    Ifr Damaged = Whole;
    // One to three bytes change in each round. Odd rounds draw values below 0x65, the range of the
    // IFR opcode numbers, so that more of the damage reads as another opcode; even rounds draw
    // from all byte values. The fixed seed of the generator makes a failing round repeatable.
    for (int Fault = 0; Fault <= Round % 3; ++Fault)
      Damaged.Data[Random() % Damaged.Data.size()] = Random() % (Round % 2 ? 0x65 : 0x100);
    Driver.PublishPackage(Damaged);
    OpenSetup();
    // Takes each record by value, because expanding the opcode changes the record it is given and
    // the table should stay as it was loaded.
    ForEachControl([](SETUP_CONTROL_RECORD Control) {
      EvaluateControlCondition(Control);
      EvaluateValueExpression(Control);
      ResolveConditionQuestion(Control);
      LoadQuestionValue(Control);
      ExpandControlOpcode(Control, GetOptionList(Control).Options);
    });
  }
}

}  // namespace
