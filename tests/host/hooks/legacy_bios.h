// A legacy BIOS with a table of devices, which notes the priorities at each boot.
#pragma once

#include "engine/legacy/legacy_groups.h"
#include "platform/uefi/legacy_bios.h"
#include "tests/host/engine/engine_fixture.h"

class FakeLegacyBios : public EFI_LEGACY_BIOS_PROTOCOL {
 public:
  FakeLegacyBios() : EFI_LEGACY_BIOS_PROTOCOL{} {
    LegacyBoot = [](Self* This, const EFI_DEVICE_PATH_PROTOCOL*, UINT32, const void*) {
      auto& Bios = *static_cast<FakeLegacyBios*>(This);
      Bios.Boots.emplace_back();
      // The unary plus yields a plain value, since push_back takes a reference and a field of a
      // packed structure cannot be bound to one. Each boot adds one list, in table order.
      for (const BBS_TABLE& Device : Bios.Devices)
        Bios.Boots.back().push_back(+Device.BootPriority);
      // A boot that fails returns to the caller, so a test can see what is tried next.
      return EFI_DEVICE_ERROR;
    };
    GetBbsInfo = [](Self* This, UINT16* HddCount, HDD_INFO** Hdds, UINT16* BbsCount, BBS_TABLE** Table) {
      // The caller gets pointers into this object, not copies, so priorities it writes land in
      // Devices. AddDevice may move the table, so pointers fetched earlier must not be used after
      // it.
      auto& Bios = *static_cast<FakeLegacyBios*>(This);
      *HddCount = 1;
      *Hdds = &Bios.Channel;
      *BbsCount = Bios.Devices.size();
      *Table = Bios.Devices.data();
      return EFI_SUCCESS;
    };
    rig::Install<EFI_LEGACY_BIOS_PROTOCOL>(this);
  }

  void AddDevice(BBS_DEVICE_TYPE Type, const rig::DevicePath& Path, std::string_view Description = {}) {
    BBS_TABLE Device = {.BootPriority = BBS_UNPRIORITIZED_ENTRY, .DeviceType = Type, .Handle = Path.Install()};
    // Each text has 0x100 bytes of its own: the first device added has index 1 and its text starts
    // at 0xF0100. The loop also copies the closing zero, so Description must be zero-terminated.
    if (!Description.empty()) {
      Device.DescStringSegment = 0xF000;
      Device.DescStringOffset = Devices.size() * 0x100;
      for (UINTN Index = 0; Index <= Description.size(); ++Index)
        rig::SetRegister(rig::Space::Memory, 0xF0000 + Device.DescStringOffset + Index, Description.data()[Index]);
    }
    Devices.push_back(Device);
  }

  // The ignored entry takes index 0, so added devices count from 1.
  std::vector<BBS_TABLE> Devices = {{.BootPriority = BBS_IGNORE_ENTRY}};
  HDD_INFO Channel = {};
  std::vector<std::vector<UINT16>> Boots;
};

inline void PutLegacyOption(UINT16 Number, BBS_DEVICE_TYPE Type) {
  PutGlobal(BootOptionVariableName(Number),
            LoadOption(rig::DevicePath().Node(BBS_BBS_DEVICE_PATH{.DeviceType = Type})));
}

// "LegacyDevOrder" as 16-bit words: the type takes two, and the length one.
inline void PutLegacyOrder(const OptionOrder& Words) {
  rig::PutVariable(kLegacyDevOrderName, kLegacyDevOrderGuid, BytesOfElements(Words));
}

inline OptionOrder StoredLegacyOrder() {
  return ParseOrder(rig::VariableData(kLegacyDevOrderName, kLegacyDevOrderGuid));
}
