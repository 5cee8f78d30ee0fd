/*
 * Follows the legacy boot order from the stored variables, through enumeration and the setup
 * pages, to the priorities written into the fake BIOS's table. The fixture stores two options,
 * their boot order and a device order before a test starts; a test changes some of these, calls
 * EnumerateBootVariables or enters setup, and compares the stored order or the priorities. Tests
 * that boot read the priorities from mBios.Boots, as each failed boot leaves a list there.
 */
#include "engine/legacy/legacy_order.h"

#include "engine/boot/launch.h"
#include "engine/legacy/bbs_table.h"
#include "engine/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "tests/host/hooks/legacy_bios.h"
#include "tests/host/rig/whole_setup.h"

namespace {

using testing::_;
using testing::ElementsAre;
using testing::IsEmpty;

MATCHER_P(Priority, Value, "has boot priority " + testing::PrintToString(Value)) {
  return arg.BootPriority == Value;
}

constexpr UINT16 kIgnored = BBS_IGNORE_ENTRY;
constexpr UINT16 kUnset = BBS_UNPRIORITIZED_ENTRY;
constexpr UINT16 kBarred = BBS_DO_NOT_BOOT_FROM;

// Disks 1 to 3 belong to option 1, and CD drive 4 to option 2.
class LegacyOrder : public testing::Test, protected rig::WholeSetup {
 protected:
  LegacyOrder() {
    mBios.AddDevice(BBS_HARDDISK, Bus(1), "Alpha");
    mBios.AddDevice(BBS_HARDDISK, Bus(2), "Beta");
    mBios.AddDevice(BBS_HARDDISK, Bus(3), "Gamma");
    // This drive gets no description, so its name must come from the ATAPI node: secondary
    // channel, slave.
    mBios.AddDevice(BBS_CDROM, Bus(4).Node(ATAPI_DEVICE_PATH{.PrimarySecondary = 1, .SlaveMaster = 1}));
    PutLegacyOption(1, BBS_HARDDISK);
    PutLegacyOption(2, BBS_CDROM);
    PutBootOrder({1, 2});
    // Each group is a type in two words, a length in bytes that counts itself, and the device
    // indexes. Type 2 has length 8, which is 2 + 3 * 2 for disks 1, 2 and 3; type 3 has length 4
    // for CD drive 4.
    PutLegacyOrder({2, 0, 8, 1, 2, 3, 3, 0, 4, 4});
  }

  static rig::DevicePath Bus(UINT8 Device) { return rig::DevicePath().Pci(Device, 0); }

  FakeLegacyBios mBios;
};

TEST_F(LegacyOrder, GroupsFollowTheBootOrderAndOptionsWithoutOneAreDropped) {
  // The table has no floppy device, so option 3 finds no group and must leave the boot order.
  PutLegacyOption(3, BBS_FLOPPY);
  PutBootOrder({3, 2, 1});
  EnumerateBootVariables();
  EXPECT_THAT(ReadBootOrder(), ElementsAre(2, 1));
  // The CD group moves to the front because option 2 now precedes option 1.
  EXPECT_THAT(StoredLegacyOrder(), ElementsAre(3, 0, 4, 4, 2, 0, 8, 1, 2, 3));
  EXPECT_EQ(rig::VariableAs<UINT16>(u"LegacyDev", kLegacyDevOrderGuid), 2);
  EXPECT_EQ(GetBootOptionName(*FindBootOption(1)), u"Alpha");
  EXPECT_EQ(GetBootOptionName(*FindBootOption(2)), u"Secondary Slave CD/DVD ROM");
}

TEST_F(LegacyOrder, ADeviceStaysDisabledOnlyWhileItIsListed) {
  // The list holds whole device paths one after the other. Device 9 is absent from the table, and
  // the search must go on past it to device 2. Cutting off three bytes leaves the second path
  // without its full end node.
  const rig::Bytes Listed = ByteWriter().Bytes(Bus(9).WithEnd()).Bytes(Bus(2).WithEnd()).Take();
  const rig::Bytes CutShort(Listed.begin(), Listed.end() - 3);
  // 0xFF in the high byte marks a disabled device, so 0xFF02 is device 2. While listed, it moves
  // behind the enabled devices; otherwise the mark is removed and it keeps its place between 1 and
  // 3.
  const std::pair<rig::Bytes, OptionOrder> kCases[] = {
      {Listed, {2, 0, 8, 1, 3, 0xFF02}}, {Bus(9).WithEnd(), {2, 0, 8, 1, 2, 3}}, {CutShort, {2, 0, 8, 1, 2, 3}}};
  for (const auto& [Disabled, Expected] : kCases) {
    rig::PutVariable(kDisabledDevicesName, kDisabledDevicesGuid, Disabled);
    PutLegacyOrder({2, 0, 8, 1, 0xFF02, 3});
    EnumerateBootVariables();
    EXPECT_EQ(StoredLegacyOrder(), Expected);
  }
}

TEST_F(LegacyOrder, AForgedOrderReachesNothingOutsideTheTable) {
  // The lengths are wrong in four ways: 0 does not even cover itself, 0x7000 runs past the data, 4
  // leaves the word 3 over as a broken header, and 5 is no whole number of words. The variable
  // must stay as it is, and the option gets no members.
  for (const OptionOrder& Broken : {OptionOrder{2, 0, 0, 1}, {2, 0, 0x7000, 1}, {2, 0, 4, 1, 3}, {2, 0, 5, 1, 1}}) {
    PutLegacyOrder(Broken);
    EnumerateBootVariables();
    EXPECT_EQ(StoredLegacyOrder(), Broken);
    EXPECT_THAT(FindBootOption(1)->Members, IsEmpty());
  }
  // Index 200 lies outside the table. It is dropped and the length shrinks from 6 to 4.
  PutLegacyOrder({2, 0, 6, 200, 3});
  EnumerateBootVariables();
  EXPECT_THAT(StoredLegacyOrder(), ElementsAre(2, 0, 4, 3));

  // The bad index is stored again without an enumeration to remove it, so the prioritising itself
  // must pass over 200 and give device 3 priority 0.
  PutLegacyOrder({2, 0, 6, 200, 3});
  EXPECT_EQ(PrioritizeLegacyOptions(*FindBootOption(1), {}), EFI_SUCCESS);
  EXPECT_EQ(+mBios.Devices[3].BootPriority, 0);
}

TEST_F(LegacyOrder, TheChosenDeviceBootsFirstAndTheRestOfItsGroupIsTriedAfterIt) {
  EnumerateBootVariables();
  // Entry 2, counted from zero, is disk 3, which gets priority 0. Disks 1 and 2 follow with 1 and
  // 2, and the CD drive with 3. As each boot fails, all three disks get their turn.
  LaunchBootMenuEntry(2);
  ASSERT_EQ(mBios.Boots.size(), 3u);
  EXPECT_THAT(mBios.Boots[0], ElementsAre(kIgnored, 1, 2, 0, 3));

  // Without an order only the option's own group gets priorities. With the order {2, 1} below, the
  // disks are numbered on after the CD drive.
  BootOptionByNumber(2);
  EXPECT_THAT(mBios.Boots.back(), ElementsAre(kIgnored, kUnset, kUnset, kUnset, 0));
  BootOptionByNumber(2, OptionOrder{2, 1});
  EXPECT_THAT(mBios.Boots.back(), ElementsAre(kIgnored, 1, 2, 3, 0));
}

TEST_F(LegacyOrder, ThePrioritiesPageReordersAndDisablesAndTheNextBootObeys) {
  Enter();
  Open({"Boot", "Hard Drive BBS Priorities"});
  // Choosing a device swaps it with the one in that place: Alpha, Beta, Gamma become Gamma, Beta,
  // Alpha.
  Choose("Boot Option #1", "Gamma");
  EXPECT_EQ(ValueOf("Boot Option #3"), "Alpha");
  // Disabling Beta moves it to the end, so Alpha moves up to the second place.
  Choose("Boot Option #2", "Disabled");
  EXPECT_EQ(ValueOf("Boot Option #2"), "Alpha");
  EXPECT_EQ(ValueOf("Boot Option #3"), "Disabled");
  rig::SaveScreenshot("legacy_priorities");
  Open({"Boot", "CD/DVD ROM Drive BBS Priorities"});
  EXPECT_EQ(ValueOf("Boot Option #1"), "Secondary Slave CD/DVD ROM");
  EXPECT_FALSE(Shows("Boot Option #2"));

  ASSERT_EQ(SaveSetupVariables(), EFI_SUCCESS);
  Leave();
  EnumerateBootVariables();
  EXPECT_THAT(StoredLegacyOrder(), ElementsAre(2, 0, 8, 3, 1, 0xFF02, 3, 0, 4, 4));
  BootOptionByNumber(1, OptionOrder{1, 2});
  // Disk 2 is barred rather than merely left without a priority, and takes no number: the CD drive
  // follows disks 3 and 1 with priority 2.
  EXPECT_THAT(mBios.Boots.front(), ElementsAre(kIgnored, 1, kBarred, 0, 2));
}

TEST_F(LegacyOrder, SaveAndExitListsEachDeviceThatChangedItsPlace) {
  Enter();
  Open({"Boot", "Hard Drive BBS Priorities"});
  Choose("Boot Option #1", "Gamma");
  Choose("Boot Option #2", "Disabled");
  rig::PressKey(SCAN_F10);
  Settle();
  EXPECT_THAT(Texts(), testing::IsSupersetOf({"Boot Option #1 [Alpha]->[Gamma]", "Boot Option #2 [Beta]->[Alpha]",
                                              "Boot Option #3 [Gamma]->[Disabled]"}));
  // The CD group kept its order, so none of its devices is listed.
  EXPECT_FALSE(Shows("Secondary Slave CD/DVD ROM"));
}

TEST_F(LegacyOrder, TheDefaultOrderIsFittedToThePresentGroups) {
  EnumerateBootVariables();
  const OptionOrder Default = {3, 0, 4, 4, 2, 0, 8, 3, 2, 1};
  // The groups take the order of the stored variable, disks first, while the devices within a
  // group keep the default's order 3, 2, 1.
  const OptionOrder Fitted = {2, 0, 8, 3, 2, 1, 3, 0, 4, 4};
  EXPECT_EQ(ParseOrder(MatchDefaultLegacyDevOrder(BytesOfElements(Default))), Fitted);
  PoolBuffer Cached = CopyCachedVariable(kLegacyOrderVariableIndex);
  EXPECT_EQ(ApplyDefaultLegacyDevOrder(Cached, BytesOfElements(Default)), EFI_SUCCESS);
  EXPECT_EQ(ParseOrder(Cached), Fitted);

  // Two stored groups must not both take the one default group of their type.
  PutLegacyOrder({2, 0, 6, 1, 2, 2, 0, 6, 3, 4});
  EXPECT_FALSE(MatchDefaultLegacyDevOrder(BytesOfElements(Default)));
}

TEST_F(LegacyOrder, TheDefaultOrderSignalsAChangeOnlyWhenItDiffersFromTheStoredOne) {
  rig::PutVariable(kDisabledDevicesName, kDisabledDevicesGuid, Bus(2).WithEnd());
  PutLegacyOrder({2, 0, 8, 1, 3, 0xFF02, 3, 0, 4, 4});
  EnumerateBootVariables();
  // The cache marks a disabled device otherwise than storage does, which is no change.
  const std::pair<OptionOrder, bool> kCases[] = {
      {{2, 0, 8, 1, 3, 0xFF02, 3, 0, 4, 4}, false},
      {{3, 0, 4, 4, 2, 0, 8, 1, 3, 0xFF02}, false},
      {{2, 0, 8, 3, 1, 0xFF02, 3, 0, 4, 4}, true},
      {{2, 0, 8, 1, 3, 2, 3, 0, 4, 4}, true},
  };
  for (const auto& [Default, IsChange] : kCases) {
    PoolBuffer Cached = CopyCachedVariable(kLegacyOrderVariableIndex);
    // Emptied in each round, so that the count covers this one call.
    rig::InstallLog().clear();
    EXPECT_EQ(ApplyDefaultLegacyDevOrder(Cached, BytesOfElements(Default)), EFI_SUCCESS);
    EXPECT_EQ(std::ranges::count(rig::InstallLog(), kBootOrderChangedGuid), IsChange ? 1 : 0)
        << testing::PrintToString(Default);
  }
}

TEST_F(LegacyOrder, ADamagedGroupIsPassedOverWhenTheOthersArePrioritised) {
  PutBootOrder({2, 1});
  EnumerateBootVariables();
  // The CD drive's group, first in the boot order, comes apart after the groups were read. Its drive must not boot
  // before the others, whatever it had before.
  const auto NotBefore = testing::AnyOf(Priority(kUnset), Priority(kBarred));
  for (const UINT16 Length : {0, 1, 0x7000}) {
    PutLegacyOrder({2, 0, 8, 1, 2, 3, 3, 0, Length, 4});
    // A leftover priority 0 is planted before each call, since the CD drive would otherwise pass
    // the check without having been reset.
    mBios.Devices[4].BootPriority = 0;
    EXPECT_EQ(PrioritizeLegacyDevice(*FindBootOption(1), 2), EFI_SUCCESS);
    EXPECT_THAT(mBios.Devices, ElementsAre(_, Priority(1), Priority(2), Priority(0), NotBefore)) << Length;
    mBios.Devices[4].BootPriority = 0;
    // The order names option 2 first, but its damaged group uses up no number, so the disks start
    // at 0.
    EXPECT_EQ(PrioritizeLegacyOptions(*FindBootOption(1), OptionOrder{2, 1}), EFI_SUCCESS);
    EXPECT_THAT(mBios.Devices, ElementsAre(_, Priority(0), Priority(1), Priority(2), NotBefore)) << Length;
  }
}

TEST_F(LegacyOrder, DevicesWithoutADescriptionAreNamedByTheirBus) {
  const auto Messaging = [](UINT8 SubType, const rig::Bytes& Body) {
    return rig::DevicePath().Node(MESSAGING_DEVICE_PATH, SubType, Body);
  };
  // The empty SCSI body must read as zeros and not as whatever follows the node. Of two USB nodes
  // the last one names the port, and of the 33 address bytes the first six are shown.
  const std::pair<rig::DevicePath, std::u16string> kCases[] = {
      {Messaging(MSG_SCSI_DP, {3, 0, 1, 0}), u"SCSI 3 LUN 1 HDD"},
      {Messaging(MSG_SCSI_DP, {}), u"SCSI 0 LUN 0 HDD"},
      {Messaging(MSG_USB_DP, {1, 0}).Node(USB_DEVICE_PATH{.ParentPortNumber = 4}), u"USB 4 HDD"},
      {Messaging(MSG_MAC_ADDR_DP, rig::Bytes(33, 0xA1)), u"Mac: A1A1A1A1A1A1 HDD"},
      {Bus(7), u"Unknown HDD"},
  };
  for (const auto& [Path, Name] : kCases) {
    mBios.AddDevice(BBS_HARDDISK, Path);
    EXPECT_EQ(GetBbsDeviceName(*ReadBbsInfo(), mBios.Devices.size() - 1), Name);
  }
  // Word 76 of the ATA identify data tells of SATA abilities. With it set for drive 1, the slave,
  // the path that was named "Secondary Slave" before is shown as a SATA port.
  mBios.Channel.IdentifyDrive[1][76] = 0x0004;
  mBios.Devices[2] = mBios.Devices[4];
  EXPECT_EQ(BuildBootOptionDisplayName(*ReadBbsInfo(), 2), u"SATA 3");
}

}  // namespace
