#include <gtest/gtest.h>

#include "tests/host/rig/images.h"
#include "tests/host/rig/volumes.h"
#include "toolkit/files/resource.h"

namespace {

constexpr char kRefused[] = "(refused)";

ByteSpan Text(std::string_view Content) {
  return BytesOfElements(Content);
}

std::string ReadAll(DEVICE_FILE* File) {
  if (File == nullptr)
    return kRefused;
  std::string Content(File->GetSize(), '?');
  UINTN Count = Content.size();
  EXPECT_EQ(File->Read(Content.data(), Count), EFI_SUCCESS);
  return Content;
}

std::string Resource(const std::string& Name) {
  return ReadAll(OpenResourceForReading(Name).File.get());
}

std::string Device(const std::string& Name) {
  return ReadAll(OpenDeviceFile(Name, EFI_FILE_MODE_READ, EFI_SECTION_PE32).get());
}

TEST(FileLayer, EmbeddedNamesMatchExactly) {
  EXPECT_EQ(Resource("DroidSans.ttf").substr(0, 4), std::string("\0\1\0\0", 4));
  for (const char* Name : {"droidsans.ttf", "DroidSansMono.ttf", "file://DroidSans.ttf", ""})
    EXPECT_EQ(Resource(Name), kRefused) << Name;
}

TEST(FileLayer, AddressesAreSearchedOnTheOwnVolumeFirstAndLabelsCannotCaptureThem) {
  rig::Volume& Impostor = rig::Volume::AddUsbStick(u"fs1");
  rig::Volume& Own = rig::Volume::AddSataDisk();
  for (int Count = 0; Count < 8; ++Count)
    rig::Volume::AddUsbStick();
  rig::Volume::AddUsbStick().AddFile(u"\\far", Text("eleventh"));
  HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle)->DeviceHandle = Own.Handle();
  Impostor.AddFile(u"\\logo", Text("impostor"));
  Own.AddFile(u"\\logo", Text("own"));

  EXPECT_EQ(Resource("FILE://logo"), "own");
  EXPECT_EQ(Resource("file://far"), "eleventh");
  EXPECT_EQ(Resource("file://fs0:\\logo"), "impostor");
  EXPECT_EQ(Resource("file://fs1:\\logo"), "own");
  EXPECT_EQ(Resource("file://fs11:\\logo"), kRefused);
  EXPECT_EQ(Device("fs1:\\logo"), "impostor") << "in a device name the label does come first";

  Own.AddFile(u"\\" + std::u16string(511, u'n'), Text("long"));
  EXPECT_EQ(Resource("file://" + std::string(511, 'n')), kRefused);
  EXPECT_EQ(Own.OpenFileCount + Impostor.OpenFileCount, 0u);
}

TEST(FileLayer, ReadsAreWholeOrNothingAndSeeksStayInside) {
  rig::Volume& Stick = rig::Volume::AddUsbStick();
  Stick.AddFile(u"\\digits", Text("0123456789"));
  OPEN_RESOURCE File = OpenResourceForReading("file://digits");
  UINT8 Four[4] = {};

  EXPECT_EQ(SeekResource(File, 2, SeekOrigin::Start), EFI_SUCCESS);
  EXPECT_EQ(SeekResource(File, 1, SeekOrigin::Current), EFI_SUCCESS);
  EXPECT_EQ(SeekResource(File, ~UINT64{0}, SeekOrigin::Current), EFI_NOT_FOUND);
  EXPECT_EQ(SeekResource(File, 1, SeekOrigin::End), EFI_UNSUPPORTED);
  EXPECT_EQ(ReadResource(File, Four), 4u);
  EXPECT_EQ(Four[0], '3');
  EXPECT_EQ(ReadResource(File, Four), 0u);
  UINTN Wrapping = ~UINTN{0} - 2;
  EXPECT_EQ(File.File->Read(Four, Wrapping), EFI_END_OF_FILE);

  Stick.AddFile(u"\\digits", Text("01"));
  SeekResource(File, 0, SeekOrigin::Start);
  EXPECT_EQ(ReadResource(File, Four), 0u) << "the file has shrunk, so the read is short";
}

void AddRawDevices() {
  static EFI_BLOCK_IO_MEDIA Media{.MediaId = 5, .BlockSize = 4, .LastBlock = 2};
  static EFI_BLOCK_IO_PROTOCOL Blocks{.Media = &Media};
  static EFI_DISK_IO_PROTOCOL Disk{.ReadDisk = [](EFI_DISK_IO_PROTOCOL*, UINT32 Id, UINT64 At, UINTN Size, void* To) {
    memcpy(To, &"abcdefghijkl"[At], Size);
    return Id == Media.MediaId ? EFI_SUCCESS : EFI_DEVICE_ERROR;
  }};
  static EFI_LOAD_FILE_PROTOCOL Loader{[](auto*, const auto*, BOOLEAN, UINTN* Size, void* To) {
    if (std::exchange(*Size, 6) < 6)
      return EFI_BUFFER_TOO_SMALL;
    memcpy(To, "loaded", 6);
    return EFI_SUCCESS;
  }};
  rig::Install(&Loader, rig::Install(&Disk, rig::Install(&Blocks)));
}

TEST(FileLayer, DeviceNamesReachEveryKindOfDevice) {
  AddRawDevices();
  rig::Volume::AddUsbStick(u"USB DISK 2").AddFile(u"\\x", Text("file"));
  constexpr EFI_GUID kFile = "7B1F0000-ABCD-0000-0000-000000000000"_guid;
  rig::AddFirmwareSection(kFile, EFI_SECTION_PE32, Text("code"));
  rig::AddFirmwareSection(kFile, EFI_SECTION_RAW, Text("raw"));
  rig::AddFirmwareSection(kFile, EFI_SECTION_USER_INTERFACE, BytesOf(u"Shell"));
  static const char kMemory[] = "memory";
  const std::string Address = (std::ostringstream() << static_cast<const void*>(kMemory)).str();

  const std::pair<std::string, const char*> kCases[] = {
      {"FS0:\\x", "file"},
      {"USB_DISK:\\x", "file"},
      {"usb_disk:\\x", kRefused},
      {"fs1:\\x", kRefused},
      {"fs:\\x", kRefused},
      {"x0:\\x", kRefused},
      {"fs0", kRefused},
      {"fv0:\\7b1f", "code"},
      {"fv0:7b1f0000abcd:19", "raw"},
      {"fv0:sHELL:19", "raw"},
      {"fv0:Shel", kRefused},
      {"b0:", "abcdefghijkl"},
      {"b0:a", "kl"},
      {"b0:1:3", "bcd"},
      {"b0:d", kRefused},
      {"l0:", "loaded"},
      {"a:" + Address + ":3", "mem"},
  };
  for (const auto& [Name, Content] : kCases)
    EXPECT_EQ(Device(Name), Content) << Name;
  EXPECT_EQ(OpenDeviceFile("a:1000", EFI_FILE_MODE_READ, 0)->GetSize(), 0xFFFFFFFFFFFFF000);
}

}  // namespace
