#include "board/boot_manager/password_lock.h"

#include <gtest/gtest.h>

#include "engine/support/events.h"
#include "platform/uefi/system_table.h"
#include "platform/uefi/variable_policy.h"
#include "tests/host/rig/firmware.h"
#include "tests/host/rig/hardware.h"

namespace {

constexpr EFI_GUID kLockVendor = "2B7E4C19-D3A6-4F85-9E02-6C81A5F4D37B"_guid;
constexpr UINT16 kDebugConsolePort = 0x402;

bool gEnabled;
int gRules;

EDKII_VARIABLE_POLICY_PROTOCOL gPolicy{
    .IsVariablePolicyEnabled =
        [](BOOLEAN* Enabled) {
          *Enabled = gEnabled;
          return EFI_SUCCESS;
        },
    .RegisterVariablePolicy =
        [](const VARIABLE_POLICY_ENTRY*) {
          ++gRules;
          return EFI_SUCCESS;
        },
};

std::string BoardLog() {
  std::string Text;
  for (const rig::HARDWARE_ACCESS& Access : rig::HardwareLog())
    if (Access.Where == rig::Space::Port && Access.Address == kDebugConsolePort && Access.Write)
      Text += static_cast<char>(Access.Value);
  return Text;
}

struct LOCK_CASE {
  const char* Name;
  bool EnabledAtStart, EnabledAtReadyToBoot, MadeAuthenticatedFirst;
  const char* Said;  // at ready-to-boot
};

class PasswordLock : public testing::TestWithParam<LOCK_CASE> {};

// The platform's variable store keeps the attributes that a variable was made with, and the policy engine's own
// behaviour is seen on the machine; here a stand-in for it only answers whether it is enabled.
TEST_P(PasswordLock, SaysWhenTheLockDoesNotTakeHold) {
  const LOCK_CASE& Case = GetParam();
  rig::Install(&gPolicy);
  gRules = 0;
  gEnabled = Case.EnabledAtStart;
  if (Case.MadeAuthenticatedFirst)
    rig::PutVariable(u"PasswordsLocked", kLockVendor, BytesOf(UINT8{0}),
                     kVolatileBootVariable | EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS);
  board::LockPasswordsBeforeHandingOver();
  EXPECT_EQ(gRules, Case.EnabledAtStart ? 3 : 0);
  const std::string AtStart = BoardLog();
  EXPECT_EQ(AtStart.find("no variable policy is in force") != std::string::npos, !Case.EnabledAtStart);

  gEnabled = Case.EnabledAtReadyToBoot;
  SignalEventGroup(kReadyToBootEventGroup);
  const std::string Said = BoardLog().substr(AtStart.size());
  if (Case.Said[0])
    EXPECT_NE(Said.find(Case.Said), std::string::npos) << Said;
  else
    EXPECT_EQ(Said, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, PasswordLock,
                         testing::Values(LOCK_CASE{"Locked", true, true, false, ""},
                                         LOCK_CASE{"MadeAuthenticatedFirst", true, true, true, "could not be locked"},
                                         LOCK_CASE{"EngineSwitchedOffLater", true, false, false, "switched off"},
                                         LOCK_CASE{"NoEngine", false, false, false, ""}),
                         [](const auto& Info) { return Info.param.Name; });

}  // namespace
