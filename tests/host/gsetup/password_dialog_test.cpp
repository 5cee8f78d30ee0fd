// Setting, changing and clearing the administrator password.
#include <gtest/gtest.h>

#include "engine/password/password.h"
#include "tests/host/rig/whole_setup.h"

namespace {

class PasswordDialog : public testing::Test {
 protected:
  void SetUp() override {
    Setup.Enter();
    Setup.Open({"Main", "Security"});
  }

  // Enter moves from field to field, and then presses Ok.
  void Submit(const std::u16string& Fields) {
    if (!Setup.Shows("Create New Password"))
      Setup.Activate("Administrator Password");
    rig::Type(Fields + u"\r\r");
    Setup.Settle();
  }

  static bool PasswordIs(std::u16string_view Text) {
    return MatchesSetupPassword(ReadPasswordVariable().Span().subspan(40, 40), Text);
  }

  rig::WholeSetup Setup;
};

TEST_F(PasswordDialog, ANewPasswordMustBeConfirmedAndLongEnough) {
  for (const CHAR16* Fields : {u"ab\rab", u"abc\rabd", u"abc\r", u"\r"}) {
    Submit(Fields);
    ASSERT_TRUE(Setup.Shows("Invalid Password"));
    EXPECT_FALSE(GetPasswordState().Administrator);
    Setup.Click("Ok");
    EXPECT_FALSE(Setup.Shows("*")) << "the fields start empty";
    EXPECT_FALSE(Setup.Shows("Enter Current Password"));
  }
  Submit(u"\babx\bc\rABC");
  EXPECT_EQ(Setup.Focused(), "Administrator Password");
  EXPECT_TRUE(PasswordIs(u"ABC"));
}

TEST_F(PasswordDialog, OnlyTheCurrentPasswordChangesOrClearsIt) {
  Submit(u"abc\rabc");
  Submit(u"\rnew\rnew");
  EXPECT_TRUE(Setup.Shows("Invalid Password"));
  Setup.Click("Ok");
  Submit(u"abd\r\r");
  EXPECT_TRUE(Setup.Shows("Invalid Current Password. Retry?"));
  Setup.Click("Cancel");
  EXPECT_TRUE(Setup.Shows("Enter Current Password")) << "either answer asks again";
  EXPECT_TRUE(PasswordIs(u"ABC"));

  Submit(u"ABC\r12345678901234567890123\r12345678901234567890");
  EXPECT_TRUE(PasswordIs(u"12345678901234567890")) << "typing stops at the maximum length";

  Submit(u"12345678901234567890\r\r");
  ASSERT_TRUE(Setup.Shows("Clear Old Password. Continue?"));
  Setup.Click("Cancel");
  EXPECT_TRUE(Setup.Shows("Enter Current Password"));
  EXPECT_TRUE(GetPasswordState().Administrator);
  Submit(u"12345678901234567890\r\r");
  Setup.Click("Ok");
  EXPECT_FALSE(GetPasswordState().Administrator);
}

// Whatever the dialog stores, the power-on prompt must be able to type.
TEST_F(PasswordDialog, TakesThePrintableCharactersOfThePowerOnPrompt) {
  Submit(u"Q !@#$%^&*()-=[];',.\rq !@#$%^&*()-=[];',.");
  EXPECT_FALSE(Setup.Shows("Invalid Password"));
  EXPECT_TRUE(PasswordIs(u"Q !@#$%^&*()-=[];',.")) << "with its space";
  Submit(u"Q !@#$%^&*()-=[];',.\r~ \\\"{}|:<>?/`_+\r~ \\\"{}|:<>?/`_+");
  EXPECT_TRUE(PasswordIs(u"~ \\\"{}|:<>?/`_+"));
}

}  // namespace
