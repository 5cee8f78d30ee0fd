#include "board/boot_manager/password_lock.h"

#include "board/debug_log/debug_log.h"
#include "engine/support/strings.h"
#include "engine/support/variables.h"
#include "platform/byte_writer.h"
#include "platform/protocols/board_post.h"
#include "platform/protocols/engine_settings.h"
#include "platform/uefi/variable_policy.h"

namespace board {
namespace {

// While this holds 1 the password variables are locked, and so is this. It is volatile, so the next boot starts
// unlocked, and hidden from a running operating system. A driver that ran first could have made it with other
// attributes, such as an authenticated write or an append, that our own write then could not match or would not
// replace: it may have no attribute but boot-service access.
constexpr CHAR16 kLockName[] = u"PasswordsLocked";
constexpr EFI_GUID kLockVendor = "2B7E4C19-D3A6-4F85-9E02-6C81A5F4D37B"_guid;
constexpr UINT8 kLocked = 1;
constexpr UINT32 kLockAttributes = kVolatileBootVariable;

struct RULED_VARIABLE {
  const CHAR16* Name;
  const EFI_GUID& Vendor;
  UINT32 SizeLimit;
  UINT32 AttributesMustHave;
  UINT32 AttributesCantHave;
};

constexpr RULED_VARIABLE kRuledVariables[] = {
    {ENGINE_SETTINGS::kName, ENGINE_SETTINGS::kGuid, VARIABLE_POLICY_ENTRY::kNoMaximumSize, 0, 0},
    {kCheckUserPasswordName, kCheckUserPasswordGuid, VARIABLE_POLICY_ENTRY::kNoMaximumSize, 0, 0},
    {kLockName, kLockVendor, sizeof(kLocked), kLockAttributes, kEveryVariableAttribute & ~kLockAttributes},
};

EFI_STATUS RegisterLockedWhileSet(const EDKII_VARIABLE_POLICY_PROTOCOL& Policy, const RULED_VARIABLE& Variable) {
  const auto NameOffset = static_cast<UINT16>(sizeof(VARIABLE_POLICY_ENTRY) +
                                              sizeof(VARIABLE_LOCK_ON_VAR_STATE_POLICY) + sizeof(kLockName));
  const auto Size = static_cast<UINT16>(NameOffset + (StringLength(Variable.Name) + 1) * sizeof(CHAR16));
  const bool Limited = Variable.SizeLimit != VARIABLE_POLICY_ENTRY::kNoMaximumSize;
  ByteWriter Entry;
  Entry.Write(VARIABLE_POLICY_ENTRY{.Version = VARIABLE_POLICY_ENTRY::kRevision,
                                    .Size = Size,
                                    .OffsetToName = NameOffset,
                                    .Namespace = Variable.Vendor,
                                    .MinSize = Limited ? Variable.SizeLimit : 0,
                                    .MaxSize = Variable.SizeLimit,
                                    .AttributesMustHave = Variable.AttributesMustHave,
                                    .AttributesCantHave = Variable.AttributesCantHave,
                                    .LockPolicyType = VARIABLE_POLICY_TYPE::LockOnVarState});
  Entry.Write(VARIABLE_LOCK_ON_VAR_STATE_POLICY{.Namespace = kLockVendor, .Value = kLocked});
  Entry.Utf16String(kLockName).Utf16String(Variable.Name);
  return Policy.RegisterVariablePolicy(reinterpret_cast<const VARIABLE_POLICY_ENTRY*>(Entry.Span().data()));
}

// A policy engine that a driver switched off takes rules and keeps none of them.
bool PolicyIsEnforced(const EDKII_VARIABLE_POLICY_PROTOCOL& Policy) {
  BOOLEAN Enabled = false;
  return !EFI_ERROR(Policy.IsVariablePolicyEnabled(&Enabled)) && Enabled;
}

bool IsLocked() {
  UINT32 Attributes = 0;
  return ReadVariable<UINT8>(kLockName, kLockVendor, &Attributes) == kLocked && Attributes == kLockAttributes;
}

void OnReadyToBoot(EFI_EVENT, void* Policy) {
  // After the first signal the lock refuses this write too, which is as it should be.
  const EFI_STATUS Status = WriteVariable(kLockName, kLockVendor, kLockAttributes, kLocked);
  if (!IsLocked())
    Log(u"board: the passwords could not be locked (%r), so what starts now can change them", Status);
  else if (!PolicyIsEnforced(*static_cast<const EDKII_VARIABLE_POLICY_PROTOCOL*>(Policy)))
    Log(u"board: the variable policy has been switched off, so what starts now can change the passwords");
}

}  // namespace

EFI_STATUS LockPasswordsBeforeHandingOver() {
  const auto* Policy = LocateProtocol<EDKII_VARIABLE_POLICY_PROTOCOL>();
  if (Policy == nullptr || !PolicyIsEnforced(*Policy)) {
    Log(u"board: no variable policy is in force, so the passwords stay writable");
    return EFI_UNSUPPORTED;
  }
  EFI_STATUS Status = EFI_SUCCESS;
  for (const RULED_VARIABLE& Variable : kRuledVariables) {
    if (const EFI_STATUS Refusal = RegisterLockedWhileSet(*Policy, Variable); EFI_ERROR(Refusal))
      Status = Refusal;
  }
  Log(u"board: the passwords lock at ready-to-boot: %r", Status);
  if (EFI_ERROR(Status))
    return Status;
  EFI_EVENT Event = nullptr;
  return gBS->CreateEventEx(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnReadyToBoot,
                            const_cast<EDKII_VARIABLE_POLICY_PROTOCOL*>(Policy), &kReadyToBootEventGroup, &Event);
}

}  // namespace board
