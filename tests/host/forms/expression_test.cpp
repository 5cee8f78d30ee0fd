#include "engine/engine_state.h"
#include "engine/support/hii_strings.h"
#include "forms/expression/evaluator.h"
#include "forms/storage/form_set_driver.h"
#include "forms/storage/options.h"
#include "tests/host/forms/forms_fixture.h"

namespace {

using Value = IFR_EXPRESSION_VALUE;

enum : EFI_STRING_ID { kAbc = 2, kB, kList, kComma, kDecimal, kHex, kTrue, kRanges, kPattern, kError };
enum : UINT16 { kNumber = 1, kBox, kName, kWide };

const Ifr kYes = Op(IfrOp::True);
const Ifr kNo = Op(IfrOp::False);

class Expressions : public FormsTest {
 protected:
  Expressions() : FormsTest({u"abc", u"B", u"a,b,c", u",", u"123", u"abc0x1f", u"true", u"aabb", u"A*", u"Too large"}) {
    Driver.Data = {5, 1, 'a', 0, 'b', 0, 'c', 0, 5, 0, 1, 0};
    Driver.Data.resize(Driver.kStoreSize);
  }

  static Ifr Operands() {
    return Numeric({.Id = kNumber}) + Checkbox({.Id = kBox, .Offset = 1}) + String({.Id = kName, .Offset = 2}, 3) +
           Numeric({.Id = kWide, .Offset = 8}, 4);
  }

  // The result as text, or the error's number.
  std::string Evaluate(const Ifr& Expression, const Ifr& Rules = {}) {
    Open(Form(1, SuppressIf(Expression, Text()) + Rules) + Form(2, Operands()));
    const SETUP_CONTROL_RECORD& Control = *Driver.Page().Controls.front();
    Value Result;
    if (const EFI_STATUS Status = EvaluateExpression(Control, Control.Condition, Result); EFI_ERROR(Status))
      return Failure(Status);
    if (Result.IsBoolean())
      return Result.Number ? "yes" : "no";
    return Result.Text            ? '"' + rig::ToUtf8(*Result.Text) + '"'
           : Result.IsUndefined() ? "undefined"
                                  : std::to_string(Result.Number);
  }

  static std::string Failure(EFI_STATUS Status) { return "error " + std::to_string(Status & 0xFF); }

  void ExpectAll(std::initializer_list<std::pair<Ifr, std::string>> Cases) {
    for (const auto& Case : Cases)
      EXPECT_EQ(Evaluate(Case.first), Case.second) << "case " << &Case - Cases.begin();
  }

  CONDITION_STATE StateOf(UINT16 QuestionId) const { return EvaluateControlCondition(Driver.Question(QuestionId)); }
};

TEST_F(Expressions, NumbersAreUnsignedAndSixtyFourBitsWide) {
  const Ifr Large = Number(0x100000002);
  ExpectAll({
      {Number(0) + Op(IfrOp::Ones) + Op(IfrOp::GreaterThan), "no"},
      {Number(2) + Op(IfrOp::Uint8, {{2}}) + Op(IfrOp::LessEqual), "yes"},
      {Number(3) + Large + Op(IfrOp::Multiply), "12884901894"},
      {Number(6) + Large + Op(IfrOp::Divide), "0"},
      {Number(7) + Number(4) + Op(IfrOp::Modulo), "3"},
      {Number(7) + Number(4) + Op(IfrOp::Subtract), "3"},
      {Op(IfrOp::One) + Number(65) + Op(IfrOp::ShiftLeft), "2"},
      {Op(IfrOp::Ones) + Op(IfrOp::BitwiseNot), "0"},
      {Number(1) + Op(IfrOp::Zero) + Op(IfrOp::Divide), "undefined"},
      {Number(4) + Op(IfrOp::Dup) + Op(IfrOp::Add), "8"},
      {kYes + Number(1) + Number(2) + Op(IfrOp::Conditional), "2"},
      {Scope(kYes, kNo + Op(IfrOp::Or)), "yes"},
      {Number(1) + kYes + Op(IfrOp::And), Failure(EFI_INVALID_PARAMETER)},
      {Number(1) + Number(2), Failure(EFI_INVALID_PARAMETER)},
      {Number(1) + Op(IfrOp::Add), Failure(EFI_ACCESS_DENIED)},
      {{}, Failure(EFI_ACCESS_DENIED)},
  });
}

// Each operator with operands that tell it from its neighbours and from its operands swapped: AND from OR,
// GREATER_EQUAL from GREATER_THAN, a right shift from a left one.
TEST_F(Expressions, EachOperatorGivesItsOwnResult) {
  const auto Binary = [](UINT64 Left, UINT64 Right, IfrOp Operator) {
    return Number(Left) + Number(Right) + Op(Operator);
  };
  const auto Unary = [](const Ifr& Operand, IfrOp Operator) { return Operand + Op(Operator); };
  ExpectAll({
      {Binary(7, 4, IfrOp::Add), "11"},
      {Binary(7, 4, IfrOp::Subtract), "3"},
      {Binary(7, 4, IfrOp::Multiply), "28"},
      {Binary(13, 4, IfrOp::Divide), "3"},
      {Binary(13, 4, IfrOp::Modulo), "1"},
      {Binary(12, 10, IfrOp::BitwiseAnd), "8"},
      {Binary(12, 10, IfrOp::BitwiseOr), "14"},
      {Binary(3, 4, IfrOp::ShiftLeft), "48"},
      {Binary(48, 4, IfrOp::ShiftRight), "3"},
      {Binary(5, 5, IfrOp::Equal), "yes"},
      {Binary(5, 4, IfrOp::Equal), "no"},
      {Binary(5, 4, IfrOp::NotEqual), "yes"},
      {Binary(5, 5, IfrOp::NotEqual), "no"},
      {Binary(5, 4, IfrOp::GreaterThan), "yes"},
      {Binary(5, 5, IfrOp::GreaterThan), "no"},
      {Binary(4, 5, IfrOp::GreaterThan), "no"},
      {Binary(5, 5, IfrOp::GreaterEqual), "yes"},
      {Binary(5, 4, IfrOp::GreaterEqual), "yes"},
      {Binary(4, 5, IfrOp::GreaterEqual), "no"},
      {Binary(4, 5, IfrOp::LessThan), "yes"},
      {Binary(5, 5, IfrOp::LessThan), "no"},
      {Binary(5, 4, IfrOp::LessThan), "no"},
      {Binary(5, 5, IfrOp::LessEqual), "yes"},
      {Binary(4, 5, IfrOp::LessEqual), "yes"},
      {Binary(5, 4, IfrOp::LessEqual), "no"},
      {kYes + kNo + Op(IfrOp::And), "no"},
      {kYes + kYes + Op(IfrOp::And), "yes"},
      {kNo + kNo + Op(IfrOp::Or), "no"},
      {kNo + kYes + Op(IfrOp::Or), "yes"},
      {StringRef(kB) + StringRef(kAbc) + Op(IfrOp::Catenate), "\"Babc\""},
      {StringRef(kPattern) + StringRef(kB) + Op(IfrOp::Match), "no"},
      {Unary(kYes, IfrOp::Not), "no"},
      {Unary(kNo, IfrOp::Not), "yes"},
      {Unary(Number(0xF0), IfrOp::BitwiseNot), "18446744073709551375"},
      {Unary(Number(0), IfrOp::ToBoolean), "no"},
      {Unary(Number(2), IfrOp::ToBoolean), "yes"},
      {Number(26) + Op(IfrOp::ToString, {{0}}), "\"26\""},
      {Unary(StringRef(kHex), IfrOp::ToUint), "31"},
      {Unary(StringRef(kAbc), IfrOp::ToUpper), "\"ABC\""},
      {Unary(StringRef(kB), IfrOp::ToLower), "\"b\""},
      {Unary(StringRef(kList), IfrOp::Length), "5"},
      {Unary(Number(kName), IfrOp::QuestionRef2), "\"abc\""},
      {Unary(Number(kB), IfrOp::StringRef2), "\"B\""},
      {Unary(Number(9), IfrOp::Dup) + Op(IfrOp::Subtract), "0"},
  });
}

TEST_F(Expressions, QuestionsKeepTheirTypes) {
  ExpectAll({
      {QuestionRef(kNumber), "5"},
      {QuestionRef(kBox) + Op(IfrOp::Not), "no"},
      {QuestionRef(kName) + StringRef(kAbc) + Op(IfrOp::Equal), "yes"},
      {Number(kName) + Op(IfrOp::QuestionRef2), "\"abc\""},
      {QuestionRef(999), "0"},
      {EqIdVal(kBox, 1), "yes"},
      {Op(IfrOp::EqIdId, Raw(kNumber, kWide)), "no"},
      {Op(IfrOp::EqIdValList, Raw(kNumber, UINT16{2}, UINT16{4}, UINT16{5})), "yes"},
      {Op(IfrOp::EqIdValList, Raw(kWide, UINT16{500}, UINT16{5})), "no"},
  });
}

TEST_F(Expressions, StringOperatorsLeaveNoStringsBehind) {
  const Ifr Tokens = StringRef(kList) + StringRef(kComma);
  ExpectAll({
      {StringRef(kDecimal) + Op(IfrOp::ToUint), "123"},
      {StringRef(kHex) + Op(IfrOp::ToUint), "31"},
      {Op(IfrOp::Ones) + Op(IfrOp::ToString, {{0}}), "\"-1\""},
      {Number(0xAB) + Op(IfrOp::ToString, {{3}}), "\"AB\""},
      {kYes + Op(IfrOp::ToString, {{0}}) + Op(IfrOp::ToBoolean), "undefined"},
      {StringRef(kTrue) + Op(IfrOp::ToBoolean), "yes"},
      {StringRef(kAbc) + StringRef(kB) + Op(IfrOp::Catenate) + Op(IfrOp::ToUpper), "\"ABCB\""},
      {StringRef(kAbc) + StringRef(kB) + Number(0) + Op(IfrOp::Find, {{1}}), "1"},
      {StringRef(kAbc) + StringRef(kB) + Number(0) + Op(IfrOp::Find, {{0}}), "18446744073709551615"},
      {StringRef(kAbc) + Number(1) + Op(IfrOp::Ones) + Op(IfrOp::Mid), "\"bc\""},
      {Tokens + Number(1) + Op(IfrOp::Token), "\"b\""},
      {Tokens + Number(3) + Op(IfrOp::Token), "\"\""},
      {StringRef(kAbc) + StringRef(kRanges) + Number(0) + Op(IfrOp::Span, {{1}}), "2"},
      {StringRef(kList) + StringRef(kRanges) + Number(1) + Op(IfrOp::Span, {{0}}), "2"},
      {StringRef(kPattern) + StringRef(kAbc) + Op(IfrOp::Match), "yes"},
      {Number(500) + Op(IfrOp::StringRef2) + Op(IfrOp::Length), "0"},
      {Number(1) + Op(IfrOp::ToLower), Failure(EFI_UNSUPPORTED)},
      {StringRef(kAbc) + Number(1) + Op(IfrOp::Equal), Failure(EFI_INVALID_PARAMETER)},
  });
  EXPECT_EQ(rig::HiiStringCount(Driver.Handle), kError);
}

TEST_F(Expressions, RulesHaveIdsOfTheirOwnAndCannotLoop) {
  const auto RuleRef = [](UINT8 Id) { return Op(IfrOp::RuleRef, {{Id}}); };
  const Ifr Rules = Rule(kNumber, QuestionRef(kNumber) + Number(1) + Op(IfrOp::Add)) + Rule(9, RuleRef(9));
  EXPECT_EQ(Evaluate(Number(10) + RuleRef(kNumber) + Op(IfrOp::Add), Rules), "16");
  EXPECT_EQ(Evaluate(RuleRef(9), Rules), Failure(EFI_ABORTED));
  EXPECT_EQ(Evaluate(RuleRef(kBox), Rules), Failure(EFI_NOT_FOUND));
}

TEST_F(Expressions, AQuestionOfAnotherFormSetIsFoundByGuidOrByDevice) {
  rig::FormDriver Other;
  Other.Data[0] = 42;
  Other.Publish(Form(1, Numeric({.Id = kNumber})));
  EXPECT_EQ(Evaluate(Number(kNumber) + Op(IfrOp::QuestionRef3, Raw(UINT16{0}, Other.Guid))), "42");
  EXPECT_EQ(Evaluate(Number(kNumber) + Op(IfrOp::QuestionRef3)), "5");
  const EFI_STRING_ID Path = AddHiiStringAllLanguages(Driver.Handle, GetDriverPathText(Other.Handle).c_str());
  EXPECT_EQ(Evaluate(Number(kNumber) + Op(IfrOp::QuestionRef3, Raw(Path))), "42");
}

TEST_F(Expressions, OnlyTheConditionsAroundAControlCount) {
  Open(Form(1, GrayOutIf(kYes, SuppressIf(kNo, Numeric({.Id = 1})) + SuppressIf(kYes, Numeric({.Id = 2})) +
                                   Numeric({.Id = 3})) +
                   SuppressIf(
                       kNo, SuppressIf(kYes, {}) + Subtitle(GrayOutIf(kYes, Numeric({.Id = 4})) + Numeric({.Id = 5}))) +
                   SuppressIf(Number(1) + Op(IfrOp::Not), Numeric({.Id = 6}))) +
       SuppressIf(EqIdVal(1, 5), Form(2, GrayOutIf(kYes, Numeric({.Id = 7})))));
  using State = CONDITION_STATE;
  EXPECT_THAT((std::array{StateOf(1), StateOf(2), StateOf(3), StateOf(4), StateOf(5), StateOf(6), StateOf(7)}),
              ElementsAre(State::GrayedOut, State::Suppressed, State::GrayedOut, State::GrayedOut, State::Normal,
                          State::Normal, State::Suppressed));
  Set(1, 0);
  EXPECT_EQ(StateOf(7), State::GrayedOut);

  Driver.Question(2).Flags |= 2 << kControlAccessShift;
  EXPECT_EQ(StateOf(2), State::Normal);
  gAccessLevel = ACCESS_LEVEL::User;
  EXPECT_EQ(StateOf(2), State::GrayedOut);
}

TEST_F(Expressions, SuppressedOptionsAreLeftOut) {
  const auto Choice = [](UINT16 Number) { return Option(IfrType::Uint16, Number); };
  Open(Form(1, Operands() + SuppressIf(kYes, OneOf({.Id = 9}, Choice(300) + SuppressIf(EqIdVal(kBox, 1), Choice(2)) +
                                                                  Choice(3)))));
  const auto HasValue = [](UINT64 Number) { return testing::Field(&QUESTION_OPTION::Value, Number); };
  EXPECT_THAT(GetOptionList(Driver.Question(9)).Options, ElementsAre(HasValue(300), HasValue(3)));
  Set(kBox, 0);
  EXPECT_THAT(GetOptionList(Driver.Question(9)).Options, ElementsAre(HasValue(300), HasValue(2), HasValue(3)));
}

TEST_F(Expressions, ChecksSeeTheirOwnQuestionAndShowItsError) {
  const auto Above = [](UINT64 Limit) { return Op(IfrOp::This) + Number(Limit) + Op(IfrOp::GreaterThan); };
  Open(Form(1, Numeric({.Id = 7}, 1,
                       Check(IfrOp::InconsistentIf, kError, Above(20)) + Check(IfrOp::NoSubmitIf, kAbc, Above(10)))));
  EXPECT_FALSE(CheckNoSubmit());
  Set(7, 11);
  EXPECT_FALSE(CheckPageInconsistency(Driver.Page()));
  EXPECT_TRUE(CheckNoSubmit());
  Set(7, 21);
  EXPECT_TRUE(CheckPageInconsistency(Driver.Page()));
  EXPECT_THAT(Messages, ElementsAre("Submit error: abc", "Inconsistency error: Too large"));
}

TEST_F(Expressions, AMappedQuestionReadsAndWritesThroughItsExpressions) {
  const auto Access = [](IfrOp Code, UINT16 Offset) { return Op(Code, Raw(kBufferStore, Offset, IfrType::Uint8)); };
  const Ifr Read = Op(IfrOp::Read) +
                   Scope(Access(IfrOp::Get, 0), Scope(Op(IfrOp::Map), Number(4) + Number(40) + Number(5) + Number(50)));
  const Ifr Write = Op(IfrOp::Write) + Scope(Op(IfrOp::This), Number(50) + Op(IfrOp::Equal) + Number(1) + Number(2) +
                                                                  Op(IfrOp::Conditional) + Access(IfrOp::Set, 20));
  Open(Scope(Op(IfrOp::FormMap, Raw(UINT16{1}, kAbc, kStandardFormGuid)),
             Numeric({.Id = 1, .Store = 0}, 1, Read + Write) + Numeric({.Id = 2, .Offset = 20})));
  StateOf(1);
  EXPECT_EQ(ValueOf(1), 50);
  EXPECT_EQ(ValueOf(2), 2);
}

}  // namespace
