// The platform's rules on who may write which variable. Once a rule is registered it holds for the rest of the boot,
// for every caller, and nothing can lift it after the end of DXE.
#pragma once

#include "platform/uefi/types.h"

enum class VARIABLE_POLICY_TYPE : UINT8 {
  NoLock,
  LockNow,
  LockOnCreate,    // once the variable exists, it is never written again
  LockOnVarState,  // written no more while another variable holds one byte of a given value
};

#pragma pack(push, 1)

// The rule's fixed part. A LockOnVarState rule goes on with VARIABLE_LOCK_ON_VAR_STATE_POLICY and that variable's
// name; then comes the name of the variable ruled, NUL-terminated, which ends the entry.
struct VARIABLE_POLICY_ENTRY {
  static constexpr UINT32 kRevision = 0x10000;
  static constexpr UINT32 kNoMaximumSize = 0xFFFFFFFF;

  UINT32 Version;
  UINT16 Size;  // of the whole entry
  UINT16 OffsetToName;
  EFI_GUID Namespace;
  UINT32 MinSize;
  UINT32 MaxSize;
  UINT32 AttributesMustHave;
  UINT32 AttributesCantHave;
  VARIABLE_POLICY_TYPE LockPolicyType;
  UINT8 Padding[3];
};
static_assert(sizeof(VARIABLE_POLICY_ENTRY) == 44);

struct VARIABLE_LOCK_ON_VAR_STATE_POLICY {
  EFI_GUID Namespace;
  UINT8 Value;
  UINT8 Reserved;
};
static_assert(sizeof(VARIABLE_LOCK_ON_VAR_STATE_POLICY) == 18);

#pragma pack(pop)

// The members take no interface pointer.
struct EDKII_VARIABLE_POLICY_PROTOCOL {
  static constexpr EFI_GUID kGuid = "81D1675C-86F6-48DF-BD95-9A6E4F0925C3"_guid;

  UINT64 Revision;
  EFI_STATUS (*DisableVariablePolicy)();
  EFI_STATUS (*IsVariablePolicyEnabled)(BOOLEAN* Enabled);
  EFI_STATUS (*RegisterVariablePolicy)(const VARIABLE_POLICY_ENTRY* Entry);
  EFI_STATUS (*DumpVariablePolicy)(UINT8* Policy, UINT32* Size);
  EFI_STATUS (*LockVariablePolicy)();
};
