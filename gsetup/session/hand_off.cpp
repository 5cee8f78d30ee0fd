#include "gsetup/session/hand_off.h"

#include "engine/support/system_tables.h"
#include "engine/support/variables.h"
#include "platform/byte_reader.h"

namespace {

constexpr EFI_GUID kDefaultOuterCapsuleGuid = "AD133C7A-814B-5743-BDBE-A3B44DC01C53"_guid;
constexpr EFI_GUID kUpdateCapsuleGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;
constexpr EFI_GUID kCapsuleGuidVendor = "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid;

// The start of the first hand-off block.
struct HANDOFF_HOB {
  EFI_HOB_GENERIC_HEADER Header;
  UINT32 Version;
  BOOT_MODE BootMode;
};

struct CAPSULE_HEADER {
  EFI_GUID CapsuleGuid;
  UINT32 HeaderSize;
  UINT32 Flags;
  UINT32 CapsuleImageSize;
};

ByteSpan UnwrapCapsule(ByteSpan Capsule, const EFI_GUID& OuterGuid) {
  if (const auto Outer = ByteReader(Capsule).Read<CAPSULE_HEADER>(); Outer.CapsuleGuid == OuterGuid)
    Capsule = Outer.HeaderSize <= Capsule.size() ? Capsule.subspan(Outer.HeaderSize) : ByteSpan();
  const auto Inner = ByteReader(Capsule).Read<CAPSULE_HEADER>();
  return Inner.CapsuleGuid == kUpdateCapsuleGuid && Inner.CapsuleImageSize <= Capsule.size() ? Capsule : ByteSpan();
}

}  // namespace

BOOT_MODE GetBootMode() {
  const auto* First = static_cast<const HANDOFF_HOB*>(FindConfigurationTable(kHobListGuid));
  return First && First->Header.HobType == HOB_TYPE::Handoff ? First->BootMode : BOOT_MODE::FullConfiguration;
}

ByteSpan FindFirmwareUpdateCapsule() {
  const EFI_GUID OuterGuid =
      ReadVariable<EFI_GUID>(u"FwUpdCapGuid", kCapsuleGuidVendor).value_or(kDefaultOuterCapsuleGuid);
  const auto* Hob = static_cast<const EFI_HOB_GENERIC_HEADER*>(FindConfigurationTable(kHobListGuid));
  while (Hob && !EFI_ERROR(GetNextCapsuleHob(&Hob))) {
    const auto& Block = *reinterpret_cast<const EFI_HOB_UEFI_CAPSULE*>(Hob);
    const ByteSpan Capsule =
        UnwrapCapsule({reinterpret_cast<const UINT8*>(Block.BaseAddress), Block.Length}, OuterGuid);
    if (!Capsule.empty())
      return Capsule;
  }
  return {};
}
