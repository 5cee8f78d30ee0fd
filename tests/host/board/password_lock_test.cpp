#include "board/boot_manager/password_lock.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/support/events.h"
#include "platform/protocols/board_post.h"
#include "platform/protocols/engine_settings.h"
#include "platform/uefi/system_table.h"
#include "platform/uefi/variable_policy.h"
#include "tests/host/rig/firmware.h"
#include "tests/host/rig/hardware.h"

namespace {

constexpr EFI_GUID kLockVendor = "2B7E4C19-D3A6-4F85-9E02-6C81A5F4D37B"_guid;
constexpr char16_t kLockName[] = u"PasswordsLocked";
constexpr UINT16 kDebugConsolePort = 0x402;
constexpr UINT32 kSignedAttributes = kVolatileBootVariable | EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS;

// A stand-in for the platform's policy engine that applies the rules it was given as the platform does: a lock on
// another variable's state refuses every write and delete, and the sizes and attributes are checked on writes only.
struct RULE {
  VARIABLE_POLICY_ENTRY Entry;
  VARIABLE_LOCK_ON_VAR_STATE_POLICY State;
  std::u16string StateName, Name;
};

bool gEnabled;
std::vector<RULE> gRules;

std::u16string StringAt(const UINT8* Start, UINTN Bytes) {
  std::u16string Text(Bytes / sizeof(char16_t), u'\0');
  std::memcpy(Text.data(), Start, Text.size() * sizeof(char16_t));
  return Text.substr(0, Text.find(u'\0'));
}

EFI_STATUS Register(const VARIABLE_POLICY_ENTRY* Entry) {
  RULE Rule{.Entry = *Entry};
  const auto* Start = reinterpret_cast<const UINT8*>(Entry);
  const UINTN StateAt = sizeof(VARIABLE_POLICY_ENTRY) + sizeof(VARIABLE_LOCK_ON_VAR_STATE_POLICY);
  if (Entry->OffsetToName > Entry->Size ||
      (Entry->LockPolicyType == VARIABLE_POLICY_TYPE::LockOnVarState && Entry->OffsetToName < StateAt))
    return EFI_INVALID_PARAMETER;
  if (Entry->LockPolicyType == VARIABLE_POLICY_TYPE::LockOnVarState) {
    std::memcpy(&Rule.State, Start + sizeof(VARIABLE_POLICY_ENTRY), sizeof(Rule.State));
    Rule.StateName = StringAt(Start + StateAt, Entry->OffsetToName - StateAt);
  }
  Rule.Name = StringAt(Start + Entry->OffsetToName, Entry->Size - Entry->OffsetToName);
  gRules.push_back(Rule);
  return EFI_SUCCESS;
}

EFI_STATUS Apply(const rig::VARIABLE& Write) {
  if (!gEnabled)
    return EFI_SUCCESS;
  for (const RULE& Rule : gRules) {
    if (Rule.Name != Write.Name || !(Rule.Entry.Namespace == Write.Vendor))
      continue;
    const VARIABLE_POLICY_ENTRY& Entry = Rule.Entry;
    if (Entry.LockPolicyType == VARIABLE_POLICY_TYPE::LockOnVarState) {
      const rig::VARIABLE* State = rig::FindVariable(Rule.StateName, Rule.State.Namespace);
      if (State && State->Data.size() == 1 && State->Data[0] == Rule.State.Value)
        return EFI_WRITE_PROTECTED;
    }
    if (Write.Data.empty() || Write.Attributes == 0)
      continue;
    if (Write.Data.size() < Entry.MinSize || Write.Data.size() > Entry.MaxSize ||
        (Write.Attributes & Entry.AttributesMustHave) != Entry.AttributesMustHave ||
        (Write.Attributes & Entry.AttributesCantHave) != 0)
      return EFI_INVALID_PARAMETER;
  }
  return EFI_SUCCESS;
}

EDKII_VARIABLE_POLICY_PROTOCOL gPolicy{
    .IsVariablePolicyEnabled =
        [](BOOLEAN* Enabled) {
          *Enabled = gEnabled;
          return EFI_SUCCESS;
        },
    .RegisterVariablePolicy = Register,
};

std::string BoardLog() {
  std::string Text;
  for (const rig::HARDWARE_ACCESS& Access : rig::HardwareLog())
    if (Access.Where == rig::Space::Port && Access.Address == kDebugConsolePort && Access.Write)
      Text += static_cast<char>(Access.Value);
  return Text;
}

// Writes one byte, as a driver or the shell would, and says whether the store took it.
bool Writes(const char16_t* Name, const EFI_GUID& Vendor, UINT32 Attributes, UINT8 Value = 0) {
  return !EFI_ERROR(gRT->SetVariable(const_cast<CHAR16*>(Name), &Vendor, Attributes, 1, &Value));
}

bool Deletes(const char16_t* Name, const EFI_GUID& Vendor) {
  return !EFI_ERROR(gRT->SetVariable(const_cast<CHAR16*>(Name), &Vendor, 0, 0, nullptr));
}

// What a driver that runs first does to the lock's own variable.
enum class SPOILER {
  None,
  MadeAuthenticatedUnlocked,  // before the rules, holding 0
  MadeAuthenticatedLocked,    // before the rules, holding 1: the value alone would pass for a lock
  MadeStoredLocked,           // before the rules, non-volatile and holding 1
  WritesAuthenticated,        // after the rules and before ready-to-boot, as a driver option can
};

struct LOCK_CASE {
  const char* Name;
  bool EnabledAtStart, EnabledAtReadyToBoot;
  SPOILER Spoiler;
  const char* Said;  // at ready-to-boot
  bool Held;         // afterwards
};

void PrintTo(const LOCK_CASE& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class PasswordLock : public testing::TestWithParam<LOCK_CASE> {};

TEST_P(PasswordLock, HoldsOnlyWhenItsVariableIsTheBoardsOwnAndSaysWhenItDoesNot) {
  const LOCK_CASE& Case = GetParam();
  rig::Install(&gPolicy);
  rig::FilterVariableWrites(Apply);
  gRules.clear();
  gEnabled = Case.EnabledAtStart;
  rig::PutVariable(ENGINE_SETTINGS::kName, ENGINE_SETTINGS::kGuid, BytesOf(ENGINE_SETTINGS{}), kStoredBootVariable);
  if (Case.Spoiler == SPOILER::MadeAuthenticatedUnlocked || Case.Spoiler == SPOILER::MadeAuthenticatedLocked)
    rig::PutVariable(kLockName, kLockVendor, BytesOf(UINT8{Case.Spoiler == SPOILER::MadeAuthenticatedLocked}),
                     kSignedAttributes);
  if (Case.Spoiler == SPOILER::MadeStoredLocked)
    rig::PutVariable(kLockName, kLockVendor, BytesOf(UINT8{1}), kStoredBootVariable);

  board::LockPasswordsBeforeHandingOver();
  EXPECT_EQ(gRules.size(), Case.EnabledAtStart ? 3u : 0u);
  const std::string AtStart = BoardLog();
  EXPECT_EQ(AtStart.find("no variable policy is in force") != std::string::npos, !Case.EnabledAtStart);
  if (Case.Spoiler == SPOILER::WritesAuthenticated)
    EXPECT_EQ(Writes(kLockName, kLockVendor, kSignedAttributes), !Case.EnabledAtStart);
  // Until the machine is handed over, setup writes the passwords.
  if (Case.Spoiler == SPOILER::None || Case.Spoiler == SPOILER::WritesAuthenticated)
    EXPECT_TRUE(Writes(kCheckUserPasswordName, kCheckUserPasswordGuid, kStoredBootVariable, 1));

  gEnabled = Case.EnabledAtReadyToBoot;
  SignalEventGroup(kReadyToBootEventGroup);
  const std::string Said = BoardLog().substr(AtStart.size());
  if (Case.Said[0])
    EXPECT_NE(Said.find(Case.Said), std::string::npos) << Said;
  else
    EXPECT_EQ(Said, "");

  EXPECT_EQ(Deletes(ENGINE_SETTINGS::kName, ENGINE_SETTINGS::kGuid), !Case.Held);
  EXPECT_EQ(Writes(kCheckUserPasswordName, kCheckUserPasswordGuid, kStoredBootVariable), !Case.Held);
  if (Case.Held) {
    EXPECT_FALSE(Deletes(kLockName, kLockVendor));
    EXPECT_FALSE(Writes(kLockName, kLockVendor, kVolatileBootVariable));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordLock,
    testing::Values(LOCK_CASE{"Locked", true, true, SPOILER::None, "", true},
                    LOCK_CASE{"MadeAuthenticatedFirst", true, true, SPOILER::MadeAuthenticatedUnlocked,
                              "could not be locked", false},
                    LOCK_CASE{"MadeAuthenticatedAndLockedFirst", true, true, SPOILER::MadeAuthenticatedLocked,
                              "could not be locked", true},
                    LOCK_CASE{"MadeStoredAndLockedFirst", true, true, SPOILER::MadeStoredLocked, "could not be locked",
                              true},
                    LOCK_CASE{"WrittenAuthenticatedAfterTheRules", true, true, SPOILER::WritesAuthenticated, "", true},
                    LOCK_CASE{"EngineSwitchedOffLater", true, false, SPOILER::None, "switched off", false},
                    LOCK_CASE{"NoEngine", false, false, SPOILER::None, "", false}),
    [](const auto& Info) { return Info.param.Name; });

}  // namespace
