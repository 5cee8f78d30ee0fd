/*
 * Checks how boot options are read, ordered, named and matched to drives. The first tests store
 * raw variables, let the engine enumerate them and compare the resulting order, hot keys and menu.
 * The Drive fixtures then build a controller, a disk and a partition out of fake protocols, so
 * that names and connectors come from the links between handles. The last tests launch options
 * that give only part of a device path and have to be matched to a device.
 */
#include <deque>

#include "engine/boot/boot_menu_entries.h"
#include "engine/boot/boot_paths.h"
#include "engine/boot/drive_connectors.h"
#include "engine/boot/drive_names.h"
#include "engine/boot/launch.h"
#include "engine/support/strings.h"
#include "engine/variables/variable_cache.h"
#include "platform/uefi/disk_info.h"
#include "platform/uefi/driver_model.h"
#include "platform/uefi/pci.h"
#include "platform/uefi/usb.h"
#include "tests/host/engine/engine_fixture.h"
#include "tests/host/rig/form_driver.h"

namespace {

using testing::ElementsAre;

// No test here installs anything on this path. It serves options that only need to be well formed.
const rig::DevicePath kSomewhere = rig::DevicePath().Pci(3, 0);

// The result points into Nodes and lives no longer than it does. A temporary is fine within a
// single call, as it lasts until the end of the full expression.
const EFI_DEVICE_PATH_PROTOCOL* AsPath(const rig::Bytes& Nodes) {
  return reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(Nodes.data());
}

class BootOptions : public EngineTest {
 protected:
  // The variables have to be stored before this call. The order returned is the one read back
  // after enumeration has rewritten it.
  OptionOrder Enumerate() {
    StartEngine();
    EnumerateBootVariables();
    return ReadBootOrder();
  }
};

TEST_F(BootOptions, TheOrderIsBroughtIntoItsNormalForm) {
  PutGlobal(u"Boot0004", LoadOption(kSomewhere, LOAD_OPTION_ACTIVE | LOAD_OPTION_HIDDEN));
  PutGlobal(u"Boot0001", LoadOption(kSomewhere));
  PutGlobal(u"Boot0002", LoadOption(kSomewhere, 0));
  PutGlobal(u"BootFFFF", LoadOption(kSomewhere));
  PutGlobal(u"Driver0007", LoadOption(kSomewhere));
  // 77 has no variable and the second 0xFFFF is a duplicate, so both go. Option 1 was not listed
  // and is added. Active options come first, then the inactive 2, then the hidden 4.
  PutBootOrder({4, 0xFFFF, 2, 77, 0xFFFF});
  EXPECT_THAT(Enumerate(), ElementsAre(0xFFFF, 1, 2, 4));
  // The placeholder must not be the number of a real option, and 0xFFFF is taken here.
  EXPECT_EQ(gBootOptionPlaceholder, 0xFFFE);
  EXPECT_EQ(rig::VariableAs<UINT16>(u"DriverOrder"), 7);
}

TEST_F(BootOptions, EachNumberIsTakenOnce) {
  // Both names give the number 0xA, and the one in the standard spelling wins. Boot000b counts as
  // 0xB, while the names with a wrong digit or a wrong number of digits are ignored, as is a
  // variable under another GUID.
  PutGlobal(u"BOOT000A", LoadOption(kSomewhere, LOAD_OPTION_ACTIVE, u"Variant"));
  PutGlobal(u"Boot000A", LoadOption(kSomewhere, LOAD_OPTION_ACTIVE, u"Standard"));
  rig::PutVariable(u"Boot000A", kSetupVariableGuid, LoadOption(kSomewhere));
  PutGlobal(std::u16string(200, u'n'), LoadOption(kSomewhere));
  for (const auto* Name : {u"Boot000b", u"Boot00G1", u"Boot001", u"Boot00001"})
    PutGlobal(Name, LoadOption(kSomewhere));
  EXPECT_THAT(Enumerate(), ElementsAre(0xA, 0xB));
  EXPECT_EQ(FindBootOption(0xA)->Description, u"Standard");
}

TEST_F(BootOptions, MalformedOnesAreSkipped) {
  const rig::Bytes Whole = LoadOption(kSomewhere);
  // Stores every prefix of a valid option under its own length as the number, so only the complete
  // one may survive. Size 0 is left out because it would delete the variable.
  for (UINT16 Size = 1; Size <= Whole.size(); ++Size)
    PutGlobal(BootOptionVariableName(Size), std::span(Whole).first(Size));
  // The path's first node has type 1, subtype 1 and length 0. A length below the four bytes of the
  // header would never lead on to the next node.
  PutGlobal(u"Boot1000", ByteWriter().U32(1).U16(8).U16(0).U32(0x0101).Write(kEndOfDevicePath).Span());
  EXPECT_THAT(Enumerate(), ElementsAre(Whole.size()));
}

TEST_F(BootOptions, HotKeysComeInTwoLayoutsAndMustFitTheirOption) {
  constexpr UINT32 kControl = 1 << 9;
  PutGlobal(u"Boot0001", LoadOption(kSomewhere));
  PutGlobal(u"Boot0002", LoadOption(kSomewhere));
  // Here the key follows the header directly, while Key0001 has two more bytes, 0xEEEE, in front
  // of it. Both layouts must be read.
  PutGlobal(u"Key0000", KeyOption(1, kOneKey | kControl).U16(0).U16('a').Span());
  PutGlobal(u"Key0001", KeyOption(1, kOneKey).U16(0xEEEE).U16(SCAN_F5).U16(0).Span());
  // Announces three keys but holds only one, so it is dropped.
  PutGlobal(u"Key0002", KeyOption(1, 3 * kOneKey).U32(SCAN_F6).Span());
  PutGlobal(u"Key0003", KeyOption(2, kOneKey).U32(SCAN_F7).Span());
  // Key0003 was made for the earlier content of Boot0002. Changing the option afterwards makes
  // that key invalid.
  PutGlobal(u"Boot0002", LoadOption(kSomewhere, LOAD_OPTION_ACTIVE, u"Changed since"));
  Enumerate();
  ASSERT_EQ(gKeyOptions.size(), 2u);
  EXPECT_EQ(gKeyOptions[0].Key.UnicodeChar, u'a');
  // The top bit marks the state as valid, and 0xC is left and right Control together, as the
  // variable does not say which side is meant.
  EXPECT_EQ(gKeyOptions[0].ShiftState, 0x8000000C);
  EXPECT_EQ(gKeyOptions[1].Key.ScanCode, SCAN_F5);
}

// The card's address is appended with the VLAN, if there is one, and trailing blanks of the
// description go. Nothing is added when the description already contains the address or when the
// path has no card.
TEST_F(BootOptions, ANetworkOptionNamesItsCard) {
  constexpr UINT8 kUriNode = 24;
  const MAC_ADDR_DEVICE_PATH Card{.MacAddress = {0x52, 0x54, 0x00, 0xAB, 0xCD, 0xEF}, .IfType = 1};
  const rig::DevicePath OnCard = kSomewhere.Node(Card);
  const struct {
    rig::DevicePath Path;
    const char16_t* Description;
    const char16_t* Shown;
  } kCases[] = {
      {OnCard.Node(MESSAGING_DEVICE_PATH, kUriNode, {}), u"UEFI HTTP ", u"UEFI HTTP (52:54:00:AB:CD:EF)"},
      {OnCard.Node(VLAN_DEVICE_PATH{.VlanId = 5}), u"UEFI HTTP", u"UEFI HTTP (52:54:00:AB:CD:EF, VLAN 5)"},
      {OnCard, u"PXE on 52:54:00:AB:CD:EF", u"PXE on 52:54:00:AB:CD:EF"},
      {kSomewhere, u"UEFI HTTP", u"UEFI HTTP"},
  };
  for (UINT16 Number = 0; Number < std::size(kCases); ++Number)
    PutGlobal(BootOptionVariableName(Number),
              LoadOption(kCases[Number].Path, LOAD_OPTION_ACTIVE, kCases[Number].Description));
  Enumerate();
  for (UINT16 Number = 0; Number < std::size(kCases); ++Number)
    EXPECT_EQ(FindBootOption(Number)->Description, kCases[Number].Shown);
}

TEST_F(BootOptions, TheMenuFollowsTheEditedOrderAndExpandsLegacyGroups) {
  PutGlobal(u"Boot0001", LoadOption(kSomewhere, LOAD_OPTION_ACTIVE, u"One"));
  PutGlobal(u"Boot0002", LoadOption(kSomewhere, LOAD_OPTION_ACTIVE, u"Two"));
  PutGlobal(u"Boot0003", LoadOption(kSomewhere));
  Enumerate();
  // Turns option 3 into a legacy group after enumeration; its two members then take its place in
  // the menu.
  FindBootOption(3)->FilePaths = rig::DevicePath().Node(BBS_BBS_DEVICE_PATH{}).WithEnd();
  FindBootOption(3)->Members = {{5, u"Disk A"}, {6, u"Disk B"}};
  // Overwrites the first slot of the cached order, which held option 1. That disables it in the
  // edited order while the stored variable stays the same, so it moves to the end of the menu as
  // entry 3 and counts as disabled only for DISABLED_BY::Edited.
  SetCachedValue(kBootOrderVariableIndex, 0, sizeof(UINT16), &gBootOptionPlaceholder);

  std::vector<std::u16string> Names;
  for (UINTN Entry = 0; Entry < CountBootMenuEntries(); ++Entry)
    Names.push_back(GetBootMenuEntryName(Entry).get());
  EXPECT_THAT(Names, ElementsAre(u"Two", u"Disk A", u"Disk B", u"One"));
  EXPECT_FALSE(GetBootMenuEntryName(4));
  EXPECT_TRUE(IsBootMenuEntryDisabled(3, ENTRY_ORDER::BootOrder, DISABLED_BY::Edited));
  EXPECT_FALSE(IsBootMenuEntryDisabled(3, ENTRY_ORDER::BootOrder, DISABLED_BY::Stored));
}

// A 64 MiB disk on a chipset SATA controller, with one partition.
class Drive : public BootOptions {
 protected:
  // Static, because the protocol callbacks are lambdas without captures and cannot reach a member
  // of the fixture.
  static inline UINT32 mChannel = 2;
  static inline const CHAR16* mControllerName = u"ACME 64  ";

  // Builds the handles that the naming code walks: a PCI controller, a disk with block and disk
  // information, and the partition volume. The statics are set again here since a previous test
  // may have changed them.
  explicit Drive(const rig::DevicePath& ControllerPath = rig::DevicePath().Pci(0, 1))
      : mControllerPath(ControllerPath), mDiskPath(ControllerPath.Node(SATA_DEVICE_PATH{})) {
    mChannel = 2;
    mControllerName = u"ACME 64  ";
    mPci.Pci.Read = [](auto*, auto, UINT32, UINTN, void* Ids) {
      return *static_cast<UINT32*>(Ids) = 0x43B71022, EFI_SUCCESS;
    };
    mNames.GetControllerName = [](auto*, EFI_HANDLE, EFI_HANDLE, const CHAR8*, const CHAR16** Name) {
      return *Name = mControllerName, EFI_SUCCESS;
    };
    mInfo.WhichIde = [](auto*, UINT32* Channel, UINT32*) { return *Channel = mChannel, EFI_SUCCESS; };
    EFI_HANDLE Controller = rig::Install(&mPci, mControllerPath.Install());
    mDisk = rig::Install(&mInfo, rig::Install(&mBlocks, mDiskPath.Install()));
    void* Opened = nullptr;
    // Records the disk as a child of the controller, opened by the agent that carries the name
    // protocol. This link is how the driver that can name the drive is found.
    gBS->OpenProtocol(Controller, &EFI_PCI_IO_PROTOCOL::kGuid, &Opened, rig::Install(&mNames), mDisk,
                      EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER);
    HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(mVolume.Handle())->Media->LogicalPartition = true;
  }

  const HARDDRIVE_DEVICE_PATH mPartition = {
      .PartitionNumber = 1, .Signature = {0xAB}, .SignatureType = SIGNATURE_TYPE_GUID};
  const rig::DevicePath mControllerPath;
  const rig::DevicePath mDiskPath;
  // A short path that starts at the partition, with no controller or disk before it, so it has to
  // be matched by the signature.
  const rig::Bytes mShortPath = rig::DevicePath().Node(mPartition).File(u"\\os.efi").WithEnd();
  // The initialiser uses mDiskPath and mPartition, so both must stay declared above it.
  rig::Volume& mVolume = rig::Volume::Add(mDiskPath.Node(mPartition), u"ESP", false);
  EFI_HANDLE mDisk = nullptr;
  EFI_PCI_IO_PROTOCOL mPci = {};
  EFI_COMPONENT_NAME2_PROTOCOL mNames = {};
  EFI_DISK_INFO_PROTOCOL mInfo = {};
  // 131,072 blocks of 512 bytes are 67,108,864 bytes, shown as 64MB.
  EFI_BLOCK_IO_MEDIA mMedia = {.MediaPresent = true, .BlockSize = 512, .LastBlock = 131071};
  EFI_BLOCK_IO_PROTOCOL mBlocks = {.Media = &mMedia};
};

TEST_F(Drive, AnOptionOnAPartitionShowsTheSizeOfItsDisk) {
  // The option's path ends at the partition, but the size is that of the disk below it. It goes in
  // after the first blank, and the second one stays at the end.
  PutGlobal(u"Boot0001", LoadOption(mDiskPath.Node(mPartition), LOAD_OPTION_ACTIVE, u"Disk  "));
  Enumerate();
  EXPECT_EQ(FindBootOption(1)->Description, u"Disk (64MB) ");
}

TEST_F(Drive, AShortFormOptionIsNamedAfterItsConnector) {
  rig::StartFormsBrowser();  // for the strings
  EXPECT_EQ(BuildDriveBootOptionName(AsPath(mShortPath), u"OS"), u"OS (SATA6G_5: ACME 64)");
  // No connector belongs to channel 8, so only the drive's name is left in the brackets.
  mChannel = 8;
  EXPECT_EQ(BuildDriveBootOptionName(AsPath(mShortPath), u"OS"), u"OS (ACME 64)");
  // Without a file system no volume matches the short path any more, and the name says so.
  rig::RemoveProtocol(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid);
  EXPECT_EQ(BuildDriveBootOptionName(AsPath(mShortPath), u"OS"), u"OS (Drive not present)");
}

// The NVMe controller names a drive by the serial number and the model of its identify data, blank-padded to their
// full widths of 20 and 40 characters, and by the namespace.
TEST_F(Drive, AnIdentifyFieldKeepsNoneOfItsPadding) {
  rig::StartFormsBrowser();  // for the strings
  // Leaves the connector out of the result, so only the cleaned-up name is compared.
  mChannel = 8;
  // Blanks before the hyphens go, and a run of blanks inside a name becomes a single one. A name
  // made of blanks adds no brackets at all.
  const struct {
    const CHAR16* Controller;
    const CHAR16* Option;
  } Cases[] = {
      {u"ta1                 -QEMU NVMe Ctrl                          -0", u"OS (ta1-QEMU NVMe Ctrl-0)"},
      {u"S4EWNX0R123456789012-Samsung SSD 980 PRO 1TB                -1",
       u"OS (S4EWNX0R123456789012-Samsung SSD 980 PRO 1TB-1)"},
      {u"  ACME   64  ", u"OS (ACME 64)"},
      {u"       ", u"OS"},
  };
  for (const auto& Case : Cases) {
    mControllerName = Case.Controller;
    EXPECT_EQ(BuildDriveBootOptionName(AsPath(mShortPath), u"OS"), Case.Option);
  }
}

// The processor's own SATA controller, whose channel 1 the M.2 slot can take.
class ProcessorDrive : public Drive {
 protected:
  ProcessorDrive() : Drive(rig::DevicePath().Pci(0x11, 0)) {}
};

TEST_F(ProcessorDrive, ASataModuleInTheM2SlotIsNamedForTheSlot) {
  rig::StartFormsBrowser();  // for the strings
  mChannel = 1;
  EXPECT_EQ(BuildDriveBootOptionName(AsPath(mShortPath), u"OS"), u"OS (SATA6G_6: ACME 64)");
  // Both registers have to read 0 before channel 1 counts as the M.2 slot. Channel 0 keeps its
  // SATA connector even then.
  rig::SetRegister(rig::Space::Memory, 0xFED81676, 0);
  rig::SetRegister(rig::Space::Memory, 0xFED816D2, 0);
  EXPECT_EQ(BuildDriveBootOptionName(AsPath(mShortPath), u"OS"), u"OS (M.2: ACME 64)");
  mChannel = 0;
  EXPECT_EQ(BuildDriveBootOptionName(AsPath(mShortPath), u"OS"), u"OS (SATA6G_5: ACME 64)");
}

// A table of controllers, channels and pin levels with the connector expected for each; 255 means
// none. For 0x7901 channel 3 follows the pins and for 0x7904 channel 1 does: with both low it
// gives 6, with either one high 5. Unknown IDs and NVMe drives give 255.
TEST(DriveConnectors, FollowTheControllerTheChannelAndTheSlotPins) {
  struct PCI : EFI_PCI_IO_PROTOCOL {
    UINT32 Ids;
  };
  struct INFO : EFI_DISK_INFO_PROTOCOL {
    UINT32 Channel;
    UINT32 Device;
  };
  enum BUS { kSata, kAtapi, kNvme };
  constexpr UINT8 kLow = 0x00;
  constexpr UINT8 kHigh = 0x01;
  const struct {
    UINT8 Device;
    UINT8 Function;
    UINT32 Ids;
    BUS Bus;
    UINT32 Channel;
    UINT32 DriveOnChannel;
    UINT8 ModePin;
    UINT8 PresencePin;
    UINT8 Connector;
  } Cases[] = {
      {0, 1, 0x43B51022, kAtapi, 1, 1, kHigh, kHigh, 3},   {0, 5, 0x43B51022, kAtapi, 1, 0, kHigh, kHigh, 5},
      {0, 1, 0x43C81022, kSata, 7, 0, kHigh, kHigh, 7},    {0, 1, 0x12341022, kSata, 0, 0, kHigh, kHigh, 255},
      {0, 2, 0x79011022, kSata, 3, 0, kLow, kLow, 6},      {0, 2, 0x79011022, kSata, 3, 0, kLow, kHigh, 5},
      {0, 2, 0x79011022, kSata, 1, 0, kLow, kLow, 5},      {0, 0, 0x79041022, kSata, 1, 0, kLow, kLow, 6},
      {0, 0, 0x79041022, kSata, 1, 0, kHigh, kLow, 5},     {0, 2, 0x12341022, kSata, 3, 0, kLow, kLow, 255},
      {0x11, 0, 0x79011022, kNvme, 1, 0, kLow, kLow, 255},
  };
  // Deques, so that the protocols installed for earlier rows keep their addresses as later rows
  // are added.
  std::deque<PCI> Controllers;
  std::deque<INFO> Disks;
  for (UINT8 Row = 0; const auto& Case : Cases) {
    rig::SetRegister(rig::Space::Memory, 0xFED8161A, Case.ModePin);
    rig::SetRegister(rig::Space::Memory, 0xFED816D2, Case.PresencePin);
    PCI* Pci = &Controllers.emplace_back();
    Pci->Ids = Case.Ids;
    // The row's data sits behind the protocol in the derived struct, and casting This back reaches
    // it.
    Pci->Pci.Read = [](EFI_PCI_IO_PROTOCOL* This, auto, UINT32, UINTN, void* Ids) {
      return *static_cast<UINT32*>(Ids) = static_cast<PCI*>(This)->Ids, EFI_SUCCESS;
    };
    INFO* Info = &Disks.emplace_back();
    Info->Channel = Case.Channel;
    Info->Device = Case.DriveOnChannel;
    Info->WhichIde = [](EFI_DISK_INFO_PROTOCOL* This, UINT32* Channel, UINT32* Device) {
      *Channel = static_cast<INFO*>(This)->Channel;
      *Device = static_cast<INFO*>(This)->Device;
      return EFI_SUCCESS;
    };
    // Each row behind a bridge of its own.
    const rig::DevicePath Controller = rig::DevicePath().Pci(0x1C, Row++).Pci(Case.Device, Case.Function);
    rig::Install<EFI_PCI_IO_PROTOCOL>(Pci, Controller.Install());
    const rig::DevicePath Disk = Case.Bus == kAtapi ? Controller.Node(ATAPI_DEVICE_PATH{})
                                 : Case.Bus == kSata
                                     ? Controller.Node(SATA_DEVICE_PATH{})
                                     : Controller.Node(MESSAGING_DEVICE_PATH, MSG_NVME_NAMESPACE_DP, rig::Bytes(12));
    // Row has already moved on when the path was built, so the message takes one off to name the
    // failing row.
    EXPECT_EQ(GetDrivePortNumber(rig::Install<EFI_DISK_INFO_PROTOCOL>(Info, Disk.Install())), Case.Connector)
        << int(Row - 1);
  }
}

TEST_F(Drive, AShortFormOptionBootsOnlyFromItsOwnPartition) {
  // This warning is a status that the launch would not give by itself, so receiving it shows that
  // the image ran.
  mVolume.AddFile(u"\\os.efi", rig::MakeImage([](EFI_HANDLE) { return EFI_WARN_WRITE_FAILURE; }));
  EXPECT_EQ(LaunchBootOption(AsPath(mShortPath), {}, false), EFI_WARN_WRITE_FAILURE);
  HARDDRIVE_DEVICE_PATH Other = mPartition;
  // Only the last of the 16 signature bytes differs, and that is enough to refuse the partition.
  Other.Signature[15] = 1;
  EXPECT_EQ(LaunchBootOption(AsPath(rig::DevicePath().Node(Other).File(u"\\os.efi").WithEnd()), {}, false),
            EFI_NOT_FOUND);
}

TEST(UsbOptions, MatchByClassOrSerialNumber) {
  static EFI_USB_IO_PROTOCOL Usb = {
      .UsbGetDeviceDescriptor =
          [](auto*, auto* Device) {
            return *Device = {.DeviceClass = 8, .IdVendor = 0x1234, .StrSerialNumber = 3}, EFI_SUCCESS;
          },
      .UsbGetStringDescriptor = [](auto*, UINT16, UINT8,
                                   CHAR16** Text) { return *Text = DuplicateString(u"S1").release(), EFI_SUCCESS; },
      .UsbGetSupportedLanguages =
          [](auto*, UINT16** Languages, UINT16* Size) {
            // Static, as the caller keeps using the pointer after the callback has returned.
            static UINT16 English = 0x409;
            *Languages = &English;
            *Size = sizeof(English);
            return EFI_SUCCESS;
          },
  };
  static EFI_DISK_IO_PROTOCOL Disk;
  rig::Volume& Stick = rig::Volume::AddUsbStick();
  Stick.AddFile(kDefaultBootFile, rig::MakeImage([](EFI_HANDLE) { return EFI_SUCCESS; }));
  EFI_HANDLE Device = rig::Install(&Disk, rig::Install(&Usb));
  void* Opened = nullptr;
  // Makes the stick's volume a child of the USB device, so a match on the device leads to a file
  // system to boot from.
  gBS->OpenProtocol(Device, &Disk.kGuid, &Opened, gImageHandle, Stick.Handle(), EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER);

  // 0xFFFF and 0xFF match any value here, so Class decides. The subclass is 0 on both sides.
  const auto OfClass = [](UINT8 Class) {
    return rig::DevicePath().Node(
        USB_CLASS_DEVICE_PATH{.VendorId = 0xFFFF, .ProductId = 0xFFFF, .DeviceClass = Class, .DeviceProtocol = 0xFF});
  };
  // The node holds interface, vendor and product, then the serial number without a terminator.
  // Vendor 0x1234 and product 0 agree with the descriptor, so only the serial number varies.
  const auto WithSerial = [](std::u16string_view Serial) {
    return rig::DevicePath().Node(MESSAGING_DEVICE_PATH, MSG_USB_WWID_DP,
                                  ByteWriter().U16(0).U16(0x1234).U16(0).Bytes(BytesOfElements(Serial)).Span());
  };
  // The device has class 8 and the serial number S1. An empty serial number is no wildcard and
  // matches nothing.
  const std::pair<rig::DevicePath, EFI_STATUS> Cases[] = {{OfClass(8), EFI_SUCCESS},
                                                          {OfClass(3), EFI_NOT_FOUND},
                                                          {WithSerial(u"S1"), EFI_SUCCESS},
                                                          {WithSerial(u"S2"), EFI_NOT_FOUND},
                                                          {WithSerial(u""), EFI_NOT_FOUND}};
  for (const auto& [Path, Status] : Cases)
    EXPECT_EQ(LaunchBootOption(AsPath(Path.WithEnd()), {}, false), Status);
}

}  // namespace
