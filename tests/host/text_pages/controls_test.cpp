#include "engine/board_hooks/board_hooks.h"
#include "forms/actions/setup_actions.h"
#include "forms/storage/browser_strings.h"
#include "forms/storage/question_value.h"
#include "platform/protocols/post_screen.h"
#include "tests/host/rig/form_driver.h"
#include "tests/host/text_pages/text_pages_fixture.h"

namespace {

using namespace rig::ifr;
using testing::ElementsAre;

enum : EFI_STRING_ID { kRed = 2, kGreen, kBlue, kComplaint };

template <typename Value>
Ifr Ranged(const QUESTION& Header, UINT8 Display, Value Minimum, Value Maximum, Value Step, const Ifr& Inner = {}) {
  const UINT8 Flags = Display | std::countr_zero(sizeof(Value));
  return Question(IfrOp::Numeric, Header, Raw(Flags, Minimum, Maximum, Step), Inner);
}

template <typename Value>
Ifr Colours(IfrType Type, Value Red, Value Green, Value Blue) {
  const auto Named = [&](EFI_STRING_ID Text, Value Number) {
    return Op(IfrOp::OneOfOption, Raw(Text, UINT8{0}, Type, Number));
  };
  return Named(kRed, Red) + Named(kGreen, Green) + Named(kBlue, Blue);
}

class TextControls : public TextPagesTest {
 protected:
  TextControls() { rig::StartFormsBrowser(); }

  void Show(const Ifr& Questions, const rig::Bytes& Data = {}) {
    std::copy(Data.begin(), Data.end(), mDriver.Data.begin());
    mDriver.Publish(Form(1, Questions));
    LoadForms();
    mDriver.Page().Flags &= ~kPageHidden;
    Run();
    ASSERT_TRUE(mApplication->ShowPage(mDriver.Page().PageId));
    rig::RunFor(100ms);
  }

  UINT64 ValueOf(UINT16 Id) const { return GetQuestionNumber(mDriver.Question(Id)).value(); }
  UINT16 FocusedId() const { return FocusedControl() ? FocusedControl()->Record().QuestionId : 0; }

  void RefuseChanges() {
    mDriver.OnCallback = [](const auto& Call, auto&) {
      return Call.Action == EFI_BROWSER_ACTION_CHANGING ? EFI_ACCESS_DENIED : EFI_SUCCESS;
    };
  }

  void DismissRangeError() {
    EXPECT_THAT(Screen(), HasSubstr("Invalid Input Range"));
    rig::Type(u"\r");
  }

  rig::FormDriver mDriver{{u"Red", u"Green", u"Blue", u"Not like that"}};
};

TEST_F(TextControls, FocusSkipsHiddenAndGrayedRowsScrollsPagesAndWraps) {
  Ifr Rows = Checkbox({1}) + SuppressIf(EqIdVal(1, 0), Checkbox({2, 2})) + GrayOutIf(EqIdVal(1, 0), Checkbox({3, 3}));
  for (UINT16 Id = 4; Id <= 60; ++Id)
    Rows += Checkbox({Id, Id});
  Show(Rows);
  EXPECT_EQ(rig::ConsoleCell(3, 4).Attribute, EFI_DARKGRAY | EFI_BACKGROUND_LIGHTGRAY);
  EXPECT_EQ(rig::ConsoleCell(65, 4).Character, u'█');

  // 26 rows show, and question 2 takes none.
  const struct {
    UINT16 Key, Id, Row;
  } Steps[] = {{SCAN_DOWN, 4, 5},    {SCAN_PAGE_DOWN, 53, 28}, {SCAN_DOWN, 54, 28}, {SCAN_PAGE_UP, 4, 4},
               {SCAN_UP, 1, 3},      {SCAN_UP, 60, 28},        {SCAN_DOWN, 1, 3},   {SCAN_END, 60, 28},
               {SCAN_PAGE_UP, 9, 3}, {SCAN_UP, 8, 3},          {SCAN_HOME, 1, 3}};
  for (const auto [Key, Id, Row] : Steps) {
    rig::PressKey(Key);
    ASSERT_EQ(FocusedId(), Id);
    EXPECT_EQ(FocusedControl()->Rect().Row, Row) << Id;
  }
  rig::Type(u"+");
  rig::PressKey(SCAN_DOWN);
  EXPECT_EQ(FocusedId(), 2);
}

TEST_F(TextControls, SignedNumberIsTypedSteppedAndKeptInRange) {
  Show(Ranged<INT8>({1}, EFI_IFR_DISPLAY_INT_DEC, -10, 10, 4, Default(IfrType::Uint8, UINT8{5})), {0xF0});
  EXPECT_THAT(Focused(), HasSubstr(" 5 "));
  const struct {
    std::u16string Keys;
    INT8 Value;
  } Steps[] = {{u"+", 9}, {u"+", 9}, {u"7x\r", 7}, {u"\b-8\r", -8}, {u"-", -8}, {u"+", -4}, {u"\b\r", -10}};
  for (const auto& [Keys, Value] : Steps) {
    rig::Type(Keys);
    EXPECT_EQ(static_cast<INT8>(ValueOf(1)), Value) << rig::ToUtf8(Keys);
  }
  // Its low byte would be in range.
  rig::Type(u"257\r");
  DismissRangeError();
  rig::Type(u"3");
  rig::PressKey(SCAN_ESC);
  EXPECT_THAT(Focused(), HasSubstr(" -10 "));
}

TEST_F(TextControls, WideNumbersStayUnsignedAndLeavingAFieldStoresIt) {
  Show(Ranged<UINT64>({1}, EFI_IFR_DISPLAY_UINT_DEC, 0, ~UINT64{0}, 1) +
           Ranged<UINT16>({2, 8}, EFI_IFR_DISPLAY_UINT_HEX, 0, 0xFFFF, 0),
       rig::Bytes(8, 0xFF));
  rig::Type(u"+");
  EXPECT_THAT(Focused(), HasSubstr(" 18446744073709551615"));
  rig::Type(u"18446744073709551616\r");
  DismissRangeError();
  rig::PressKey(SCAN_DOWN);
  rig::Type(u"+aGB");
  rig::PressKey(SCAN_UP);
  EXPECT_EQ(ValueOf(1), ~UINT64{0});
  EXPECT_EQ(ValueOf(2), 0xABu);
}

TEST_F(TextControls, TheBoardsNumericIsNeitherDrawnNorEdited) {
  InstallBoardControlHandlers();
  Show(Ranged<UINT8>({1}, EFI_IFR_DISPLAY_UINT_DEC, 0, 99, 1), {42});
  rig::Type(u"+7\r");
  EXPECT_EQ(ValueOf(1), 42u);
  EXPECT_THAT(Focused(), Not(HasSubstr("42")));
}

TEST_F(TextControls, OneOfRepairsItsWholeValueStepsAndOffersAList) {
  const QUESTION Header = {.Id = 1, .Flags = EFI_IFR_FLAG_CALLBACK | EFI_IFR_FLAG_RESET_REQUIRED};
  Show(
      Question(IfrOp::OneOf, Header, Raw(UINT8{2}, 0u, 0u, 0u), Colours(IfrType::Uint32, 0x30000u, 0x10000u, 0x20000u)),
      {9, 9, 9, 9});
  EXPECT_THAT(ValueOf(1), testing::AnyOf(0x10000u, 0x30000u));
  SetQuestionNumber(mDriver.Question(1), 0x10000);
  rig::Type(u"++");
  EXPECT_THAT(Focused(), HasSubstr("[Red]"));
  EXPECT_TRUE(gResetRequired);

  rig::Type(u"\r");
  rig::PressKey(SCAN_DOWN);
  rig::PressKey(SCAN_ESC);
  EXPECT_EQ(ValueOf(1), 0x30000u);
  rig::Type(u"\r");
  rig::PressKey(SCAN_UP);
  rig::Type(u"\r");
  EXPECT_EQ(ValueOf(1), 0x20000u);
  EXPECT_THAT(Screen(), Not(HasSubstr("Green")));

  RefuseChanges();
  rig::Type(u"-");
  EXPECT_THAT(Focused(), HasSubstr("[Blue]"));
}

TEST_F(TextControls, OrderedListIsReorderedByKeysAndByDragging) {
  Show(Question(IfrOp::OrderedList, {1}, Raw(UINT8{4}, UINT8{0}), Colours<UINT8>(IfrType::Uint8, 1, 2, 3)), {3, 1, 2});
  EXPECT_THAT((std::array{RowOf("[Blue]"), RowOf("[Red]"), RowOf("[Green]")}), ElementsAre(3, 4, 5));
  rig::Type(u"\r+---\r");
  EXPECT_THAT(GetQuestionBytes(mDriver.Question(1)), ElementsAre(1, 2, 3, 0));

  rig::Type(u"\r");
  const UINT32 Row = RowOf("│ Blue");
  Click(50, Row, MOUSE_EVENT::Drag);
  Click(50, Row - 1, MOUSE_EVENT::Drag);
  rig::Type(u"\r");
  EXPECT_THAT(GetQuestionBytes(mDriver.Question(1)), ElementsAre(1, 3, 2, 0));
}

TEST_F(TextControls, AModalPageIsLeftOnlyThroughItsOwnControls) {
  static int HotKeyPresses = 0;
  static const HOT_KEY_ENTRY HotKeys[] = {{.Key = {SCAN_F9, 0}, .Handler = [] { ++HotKeyPresses; }}};
  mDriver.Publish(Form(1, Goto(2) + Op(IfrOp::ModalTag)) + Form(2, Text()));
  LoadForms();
  mDriver.Page(1).Flags &= ~kPageHidden;
  Run(HotKeys);
  ASSERT_TRUE(mApplication->ShowPage(mDriver.Page(1).PageId));
  rig::RunFor(100ms);
  rig::PressKey(SCAN_ESC);
  rig::PressKey(SCAN_F9);
  EXPECT_EQ(mApplication->CurrentPageIndex(), mDriver.Page(1).PageId);
  EXPECT_EQ(HotKeyPresses, 0);

  rig::Type(u"\r");
  EXPECT_EQ(mApplication->CurrentPageIndex(), mDriver.Page(2).PageId);
  rig::PressKey(SCAN_F9);
  EXPECT_EQ(HotKeyPresses, 1);
}

TEST_F(TextControls, StringKeepsItsTextWhenCancelledTooShortOrRefused) {
  Show(Question(IfrOp::String, {.Id = 1, .Flags = EFI_IFR_FLAG_CALLBACK}, Raw(UINT8{2}, UINT8{4}, UINT8{0})));
  const auto Stored = [&] { return rig::ToUtf8(TextInBuffer(GetQuestionBytes(mDriver.Question(1)))); };
  rig::Type(u"\rcafés\r");
  EXPECT_EQ(Stored(), "café");
  rig::Type(u"\r\b\b\r");
  EXPECT_THAT(Focused(), HasSubstr(" ca "));
  rig::Type(u"\r\b\r");
  DismissRangeError();
  rig::Type(u"\rt");
  rig::PressKey(SCAN_ESC);
  RefuseChanges();
  rig::Type(u"\rr\r");
  EXPECT_EQ(Stored(), "ca");
}

TEST_F(TextControls, LockedQuestionsRefuseKeys) {
  Show(Password({.Id = 1, .Flags = EFI_IFR_FLAG_READ_ONLY}, 8) +
       Checkbox({.Id = 2, .Offset = 20, .Flags = EFI_IFR_FLAG_READ_ONLY}));
  rig::Type(u"\r");
  EXPECT_THAT(Screen(), Not(HasSubstr("Password")));
  rig::PressKey(SCAN_DOWN);
  rig::Type(u"+");
  EXPECT_EQ(FocusedId(), 2);
  EXPECT_EQ(ValueOf(2), 0u);
}

TEST_F(TextControls, AnInconsistentValueHoldsTheFocus) {
  Show(Checkbox({1}, 0, Check(IfrOp::InconsistentIf, kComplaint, EqIdVal(1, 1))) + Checkbox({2, 1}));
  static std::u16string Message;
  POST_SCREEN_PROTOCOL PostScreen = {.ShowMessageDialog = [](const CHAR16*, const CHAR16* Text, UINT8, UINT8*) {
    Message = Text;
    return EFI_SUCCESS;
  }};
  rig::Install(&PostScreen);
  rig::Type(u"+");
  rig::PressKey(SCAN_DOWN);
  EXPECT_EQ(rig::ToUtf8(Message), "Not like that");
  rig::Type(u"-");
  rig::PressKey(SCAN_DOWN);
  EXPECT_EQ(FocusedId(), 2);
  EXPECT_EQ(ValueOf(1), 0u);
}

TEST_F(TextControls, ResetButtonTakesOnlyClicksOnItself) {
  Show(Op(IfrOp::ResetButton, Raw(kRed, kRed, UINT16{0})) + Numeric({1}, 1, Default(IfrType::Uint8, UINT8{7})), {3});
  Click(5, RowOf("Red") + 5);
  EXPECT_EQ(ValueOf(1), 3u);
  Click(5, RowOf("Red"));
  EXPECT_EQ(ValueOf(1), 7u);
}

TEST_F(TextControls, ActionTellsItsDriverAndARefreshShowsTheDriversValue) {
  Show(Question(IfrOp::Action, {.Id = 1, .Store = 0, .Flags = EFI_IFR_FLAG_CALLBACK}) +
       Ranged<UINT8>({2}, EFI_IFR_DISPLAY_UINT_DEC, 0, 99, 1, Op(IfrOp::Refresh, Raw(UINT8{1}))));
  mDriver.Calls.clear();
  rig::Type(u"\r");
  ASSERT_FALSE(mDriver.Calls.empty());
  EXPECT_EQ(mDriver.Calls.front().Action, EFI_BROWSER_ACTION_CHANGING);

  mDriver.Data[0] = 77;
  rig::RunFor(1s);
  EXPECT_THAT(rig::ConsoleRow(4), HasSubstr(" 77 "));
}

TEST_F(TextControls, ADriverMayReplaceThePageFromItsCallback) {
  Show(Checkbox({.Id = 1, .Flags = EFI_IFR_FLAG_CALLBACK}));
  mDriver.OnCallback = [&](const auto& Call, auto&) {
    if (Call.Action == EFI_BROWSER_ACTION_CHANGING)
      mDriver.Publish(Form(1, OneOf({2, 1}, Colours<UINT8>(IfrType::Uint8, 0, 1, 2))));
    return EFI_SUCCESS;
  };
  rig::Type(u"+");
  EXPECT_THAT(Focused(), HasSubstr("[Red]"));
}

}  // namespace
