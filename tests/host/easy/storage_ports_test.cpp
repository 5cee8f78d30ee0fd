/*
 * Checks the text that the storage readout builds for its ports, using fake drives on a simulated
 * machine. AddDisk installs a disk-info protocol under a controller's device path, while registers
 * and the chipset record say how channels are wired. Scan formats the ports afresh and returns
 * those that hold a drive, in port order, so a test can change a register and scan again.
 */
#include "gsetup/readouts/storage_ports.h"

#include <gmock/gmock.h>

#include <deque>

#include "engine/text_screen/colour_codes.h"
#include "platform/protocols/board_information.h"
#include "platform/uefi/disk_info.h"
#include "platform/uefi/pci.h"
#include "tests/host/rig/whole_setup.h"

namespace {

using namespace testing;

struct DISK : EFI_DISK_INFO_PROTOCOL {
  UINT32 Channel;
  UINT16 Words[256];
};

class StoragePorts : public Test, rig::WholeSetup {
 protected:
  StoragePorts() {
    rig::SetCpuid(0x80000001, {.Eax = 0x800F11, .Ebx = 0x20000000});
    rig::Install(&mChipsetInformation);
  }

  // 500.1 GB, by its 48-bit count.
  DISK& AddDisk(const rig::DevicePath& Controller, UINT32 Channel, std::string Model) {
    // A deque leaves its elements in place as it grows, so the pointers already installed stay
    // valid. The new DISK starts zeroed, so identify words that are not set read as 0.
    DISK& Disk = mDisks.emplace_back();
    Disk.Channel = Channel;
    Disk.WhichIde = [](EFI_DISK_INFO_PROTOCOL* This, UINT32* Which, UINT32* Device) {
      *Which = static_cast<DISK*>(This)->Channel;
      *Device = 0;
      return EFI_SUCCESS;
    };
    Disk.Identify = [](EFI_DISK_INFO_PROTOCOL* This, void* Data, UINT32* Size) {
      std::memcpy(Data, static_cast<DISK*>(This)->Words, *Size);
      return EFI_SUCCESS;
    };
    // ATA strings keep the first character of each pair in the high byte: "Plain" starts with
    // 0x506C in word 27.
    Model.resize(40, ' ');
    for (int Word = 0; Word < 20; ++Word)
      Disk.Words[27 + Word] = Model[2 * Word] << 8 | Model[2 * Word + 1];
    // Bit 10 announces the 48-bit count: 0x3A386030 is 976,773,168 sectors of 512 bytes.
    Disk.Words[83] = 0x0400;
    Disk.Words[100] = 0x6030;
    Disk.Words[101] = 0x3A38;
    // The running count fills the node, so disks on one controller still get different paths.
    rig::Install<EFI_DISK_INFO_PROTOCOL>(&Disk, Controller.Node(3, 0x12, rig::Bytes(6, mDisks.size())).Install());
    return Disk;
  }

  static std::vector<std::string> Scan() {
    FormatStoragePorts();
    std::vector<std::string> Filled;
    for (UINT8 Port = 0; Port < kStoragePortCount; ++Port) {
      if (std::string Line = rig::ToUtf8(StripColourCodes(GetStoragePortRecord(Port).c_str()).get());
          !Line.ends_with("N/A"))
        Filled.push_back(Line);
    }
    return Filled;
  }

  const rig::DevicePath mChipset = rig::DevicePath().Pci(1, 3).Pci(0, 1);
  const rig::DevicePath mProcessor = rig::DevicePath().Pci(8, 1).Pci(0, 2);
  CHIPSET_RECORD mChipsetRecord = {.RootPort = 7, .PciId = 0x43B11022};
  CHIPSET_INFORMATION_PROTOCOL mChipsetInformation = {.Chipset = &mChipsetRecord};
  std::deque<DISK> mDisks;
};

TEST_F(StoragePorts, ChipsetChannelsLeadToTheirConnectors) {
  AddDisk(mChipset, 2, "Plain");
  AddDisk(mChipset, 4, "Optical").Words[0] = 0x8580;
  DISK& Large = AddDisk(mChipset, 0, "Long sectors");
  // Word 117 gives the sector length in 16-bit words: 2048 of them are 4096 bytes, which makes
  // 4000.86 GB, cut and not rounded to 4000.8.
  Large.Words[106] = 0x5000;
  Large.Words[117] = 2048;
  DISK& Old = AddDisk(mChipset, 1, "Old");
  // Without that bit the count comes from words 60 and 61: 0x01000000 sectors are 8.58 GB, cut to
  // 8.5.
  Old.Words[83] = 0;
  Old.Words[61] = 0x0100;
  AddDisk(mChipset, 7, "No connector");
  AddDisk(mChipset, 8, "No channel");
  AddDisk(rig::DevicePath().Pci(5, 0), 5, "Elsewhere");
  AddDisk({}, 5, "No PCI");
  EXPECT_THAT(Scan(), ElementsAre("SATA6G_1: Long sectors (4000.8GB)", "SATA6G_2: Old (8.5GB)",
                                  "SATA6G_3: Optical ATAPI", "SATA6G_5: Plain (500.1GB)"));

  mChipsetRecord.RootPort = 20;
  EXPECT_THAT(Scan(), IsEmpty());
  mChipsetRecord.RootPort = 7;
  rig::SetCpuid(0x80000001, {.Eax = 0x800F11, .Ebx = 0x40000000});
  EXPECT_THAT(Scan(), IsEmpty());
}

TEST_F(StoragePorts, TheStrapsDecideWhetherAChannelIsTheM2Slot) {
  AddDisk(mProcessor, 3, "Module");
  rig::SetRegister(rig::Space::Memory, 0xFED8161A, 0);
  rig::SetRegister(rig::Space::Memory, 0xFED816D2, 0);
  EXPECT_THAT(Scan(), ElementsAre("M.2: Module (500.1GB)"));
  rig::SetRegister(rig::Space::Memory, 0xFED816D2, 1);
  EXPECT_THAT(Scan(), ElementsAre("SATA6G_6: Module (500.1GB)"));
}

TEST_F(StoragePorts, AControllerInIdeModeCountsItsChannelsStraight) {
  rig::SetRegister(rig::Space::Memory, 0xF800B019, 3);  // the bus behind device 1, function 3
  EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL Bridge = {};
  // The address packs bus 3, device 0, function 1 and register 0x0A, the subclass, where 1 means
  // IDE and 6 SATA.
  Bridge.Pci.Read = [](auto*, EFI_PCI_IO_PROTOCOL_WIDTH, UINT64 Address, UINTN, void* SubClass) {
    *static_cast<UINT8*>(SubClass) = Address == 0x0300010A ? 1 : 6;
    return EFI_SUCCESS;
  };
  rig::Install(&Bridge);
  AddDisk(mChipset, 2, "Parallel");
  EXPECT_THAT(Scan(), ElementsAre("SATA6G_3: Parallel (500.1GB)"));
}

TEST_F(StoragePorts, ADriveOnAnAddOnControllerIsLeftOut) {
  EFI_PCI_IO_PROTOCOL Pci = {.GetLocation = [](auto*, UINTN*, UINTN* Bus, UINTN* Device, UINTN* Function) {
    *Bus = 3;
    *Device = 0;
    *Function = 1;
    return EFI_SUCCESS;
  }};
  rig::Install(&Pci, mChipset.Install());
  AddDisk(mChipset, 0, "Disk");
  // This is register 8 of bus 3, device 0, function 1, holding the class code of an AHCI
  // controller. The drive shows up only once register 0 holds the expected ID.
  rig::SetRegister(rig::Space::Memory, 0xF8301008, 0x01060100);
  EXPECT_THAT(Scan(), IsEmpty());
  rig::SetRegister(rig::Space::Memory, 0xF8301000, 0x43BD1022);
  EXPECT_THAT(Scan(), SizeIs(1));
}

}  // namespace
