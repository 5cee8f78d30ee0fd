#include <gmock/gmock.h>

#include "gsetup/volumes/folder_browser.h"
#include "tests/host/rig/firmware.h"

namespace {

std::vector<std::string> ListTexts(const std::vector<VOLUME>& Volumes) {
  std::vector<std::string> Texts;
  for (const VOLUME& Volume : Volumes)
    Texts.push_back(rig::ToUtf8(Volume.NameWithSize));
  return Texts;
}

TEST(Volumes, MarksSticksAndKeepsTheNumberOfOneThatDoesNotOpen) {
  rig::Volume::AddSataDisk();
  rig::Volume& Pulled = rig::Volume::AddUsbStick();
  // The pulled stick still takes number 1, with no label or size, so the volumes behind it keep
  // their numbers.
  Pulled.Pull();
  // The disc hangs off the stick's USB path, but its CD-ROM node keeps it out of the USB list.
  rig::Volume::Add(rig::DevicePath::Of(Pulled.Handle()).Node(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP, {}), u"DISC", true);
  rig::Volume::AddUsbStick(u"");
  rig::Volume::AddUsbStick(u"PADDED   ");
  const VOLUME_TABLE Table = ScanVolumes();
  EXPECT_THAT(ListTexts(Table.All), testing::ElementsAre("fs0:\\ DISK [64 MB]", "fs1:\\", "fs2:\\ DISC [64 MB]",
                                                         "fs3:\\ [64 MB]", "fs4:\\ PADDED [64 MB]"));
  // The USB list has its own numbering in its labels: the stick that is fs3 overall appears at
  // index 1 as fs1. Its Name still says fs3, the number that paths need.
  ASSERT_THAT(ListTexts(Table.Usb), testing::ElementsAre("fs1:\\", "fs1:\\ [USB 64 MB]", "fs2:\\ PADDED [USB 64 MB]"));
  EXPECT_EQ(Table.Usb[1].Name, u"fs3:\\");
  EXPECT_TRUE(Table.Unreadable.empty());
}

// As a stick of exFAT or NTFS looks to the firmware: a drive, or a partition, that no file system took.
TEST(Volumes, FindsTheUsbDrivesThatHoldNoFileSystem) {
  // LastBlock is the index of the last block, so there are 32 << 11 = 65,536 blocks. At 512 bytes
  // each that is 32 MiB.
  EFI_BLOCK_IO_MEDIA Media{.MediaPresent = true, .BlockSize = 512, .LastBlock = (32 << 11) - 1};
  // A card reader with no card in it must not be reported as an unreadable drive.
  EFI_BLOCK_IO_MEDIA Empty{.MediaPresent = false, .BlockSize = 512};
  EFI_BLOCK_IO_PROTOCOL Drive{.Media = &Media}, Partition{.Media = &Media}, Reader{.Media = &Empty};
  // Builds a new path on every call, so that the drive on port 9 and its two partitions share the
  // same beginning.
  const auto Usb = [](UINT8 Port) {
    return rig::DevicePath().Pci(2, 0).Node(USB_DEVICE_PATH{.ParentPortNumber = Port});
  };
  const EFI_HANDLE Bare = rig::Install(&Drive, Usb(7).Install());
  rig::Install(&Reader, Usb(8).Install());
  // A partitioned stick: only the partition that no file system took counts.
  EFI_BLOCK_IO_PROTOCOL Whole{.Media = &Media};
  rig::Install(&Whole, Usb(9).Install());
  const EFI_HANDLE Foreign =
      rig::Install(&Partition, Usb(9).Node(HARDDRIVE_DEVICE_PATH{.PartitionNumber = 2}).Install());
  rig::Volume::Add(Usb(9).Node(HARDDRIVE_DEVICE_PATH{.PartitionNumber = 1}), u"EFI", true);
  // A disk inside the machine is the operating system's business.
  EFI_BLOCK_IO_PROTOCOL Sata{.Media = &Media};
  rig::Install(&Sata, rig::DevicePath().Pci(0x1F, 2).Node(SATA_DEVICE_PATH{}).Install());

  const VOLUME_TABLE Table = ScanVolumes();
  // What remains is the bare drive on port 7 and partition 2 on port 9. The size is asserted first
  // because the checks below index into the list.
  ASSERT_EQ(Table.Unreadable.size(), 2U);
  EXPECT_EQ(Table.Unreadable[0].Handle, Bare);
  EXPECT_EQ(Table.Unreadable[0].Mebibytes, 32U);
  EXPECT_EQ(Table.Unreadable[1].Handle, Foreign);
  EXPECT_THAT(ListTexts(Table.All), testing::ElementsAre("fs0:\\ EFI [64 MB]"));
}

TEST(Volumes, ParsesVolumeNumbers) {
  EXPECT_EQ(ParseVolumeNumber(u"fs12:\\A.CAP"), 12U);
  // In turn: a number too large to hold, no colon, no digits, a stray letter, and an empty path.
  for (const CHAR16* Path : {u"fs99999999999999999999:\\", u"fs1", u"fs:\\", u"fs1x:\\", u""})
    EXPECT_EQ(ParseVolumeNumber(Path), std::nullopt);
  EXPECT_FALSE(OpenVolumeFile(ScanVolumes(), u"fs0:\\"));
}

TEST(Volumes, ListsFoldersAndMatchingFiles) {
  rig::Volume& Stick = rig::Volume::AddUsbStick();
  const std::u16string Long = std::u16string(200, u'y') + u".cap";
  // The filters are compared by exact case, so "C.Cap" matches neither. "D.CAP.bak" is listed
  // because the match need not be at the end. "E\notes" is there to create folder E, which is
  // listed without regard to the filters.
  for (const std::u16string Name : {u"A.CAP", u"b.cap", u"C.Cap", u"D.CAP.bak", u"E\\notes", Long.c_str()})
    Stick.AddFile(u"TOP\\" + Name, rig::Bytes(3));
  const DIRECTORY_LISTING Listing = ListDirectory(ScanVolumes(), u"fs0:\\TOP\\", {u".cap", u".CAP"}).value();
  std::vector<std::u16string> Names;
  for (const DIRECTORY_ENTRY& Entry : Listing)
    Names.push_back(Entry.Name);
  EXPECT_THAT(Names, testing::ElementsAre(u"..", u"A.CAP", u"b.cap", u"D.CAP.bak", u"E", Long));
}

TEST(FolderBrowser, GoesDownAndUpAndOutlivesAPulledStick) {
  rig::Volume& Stick = rig::Volume::AddUsbStick();
  // Each file is as many bytes long as its index, so its size tells which row was opened.
  for (char16_t Index = 0; Index < 300; ++Index)
    Stick.AddFile(u"A\\B\\" + std::u16string(1, u'\u4E00' + Index) + u".CAP", rig::Bytes(Index));
  FolderBrowser Browser({u".cap", u".CAP"});
  Browser.Open(u"fs0:\\");
  // The root has no ".." row, so row 0 is folder A. Inside A, row 0 leads up and row 1 is B.
  Browser.Choose(0);
  Browser.Choose(1);
  // Row 0 is "..", which puts file 299 at row 300. Row 301, tried below, is past the end.
  const std::u16string File = Browser.Choose(1 + 299).value();
  // The limit is inclusive: 299 bytes fit a limit of 299, while 298 gives nothing at all instead
  // of a cut-off file.
  EXPECT_EQ(ReadWholeFile(OpenVolumeFile(Browser.Volumes(), File), 299).size(), 299U);
  EXPECT_TRUE(ReadWholeFile(OpenVolumeFile(Browser.Volumes(), File), 298).empty());
  EXPECT_EQ(Browser.Choose(1 + 300), std::nullopt);
  Browser.Choose(0);
  EXPECT_EQ(Browser.Folder(), u"fs0:\\A\\");

  Stick.Pull();
  // Row 1 is still listed from before the stick was pulled. Choosing it must leave an empty list,
  // and the file path obtained earlier must read as empty.
  Browser.Choose(1);
  EXPECT_THAT(Browser.Rows(), testing::IsEmpty());
  EXPECT_TRUE(ReadWholeFile(OpenVolumeFile(Browser.Volumes(), File), 299).empty());
}

}  // namespace
