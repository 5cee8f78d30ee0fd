// The graphical setup of the demo board, entered, with two things to boot.
#pragma once

#include <gmock/gmock.h>

#include "platform/protocols/setup_variable.h"
#include "tests/host/rig/whole_setup.h"

class InSetup : public testing::Test, protected rig::WholeSetup {
 protected:
  void SetUp() override {
    rig::AddBootOption(1, u"First disk");
    rig::AddBootOption(2, u"Second disk");
    Enter();
  }

  // A test that saved with a reset, or left through the Exit page, has ended the setup already,
  // and there is nothing left to leave.
  void TearDown() override {
    if (!HasEnded())
      Leave();
  }

  static bool HasEnded() { return rig::Finished() || rig::RequestedReset(); }

  // The variable must exist, as the pointer is followed without a check.
  static SETUP_VARIABLE Stored() { return *rig::VariableAs<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid); }

  // Waits until the setup has dealt with the key, so that a test can look at the screen right
  // away.
  void Press(UINT16 ScanCode, UINT32 ShiftState = 0) {
    rig::PressKey(ScanCode, 0, ShiftState);
    Settle();
  }

  void Type(const std::u16string& Text) {
    rig::Type(Text);
    Settle();
  }

  // A setting that needs no reset.
  void SetFastBoot(const std::string& Option) {
    Open({"Boot"});
    Choose("Fast Boot", Option);
  }

  // Only for items that ask first, because it clicks Ok in their dialog.
  void RunExitItem(const std::string& Item) {
    Open({"Exit"});
    Activate(Item);
    Click("Ok");
  }
};
