/*
 * Starts parts of the board's firmware on the test rig and uses them as other firmware would,
 * mostly through the protocols that they install. What a part reads, such as a firmware section, a
 * variable or another protocol, has to be in place before the part starts. The tests of driver
 * options and of deferred images share gStarted, where a started image leaves its name, so each
 * clears it first.
 */
#include <gmock/gmock.h>

#include "board/boot_manager/outside_drivers.h"
#include "board/console/console_control.h"
#include "board/console/key_code.h"
#include "board/images/images.h"
#include "board/pointer/pointer_queue.h"
#include "engine/boot/boot_options.h"
#include "image_ids.h"
#include "platform/protocols/console_control.h"
#include "platform/protocols/image.h"
#include "platform/protocols/key_code.h"
#include "platform/raster/png_decoder.h"
#include "tests/host/rig/firmware.h"
#include "tests/host/rig/images.h"
#include "tests/host/rig/protocols.h"
#include "tests/host/rig/whole_setup.h"

namespace {

TEST(PointerQueue, AFloodOfReportsEndsInTheTrueState) {
  board::PointerQueue Queue;
  // The button changes with every report, so these are not mere movements that could be folded
  // into one without losing a click.
  for (UINT16 Step = 0; Step < 500; ++Step)
    Queue.Add({.Buttons = static_cast<UINT8>(Step % 2), .X = Step, .Y = 7, .Wheel = 3});
  Queue.Add({.X = 900, .Y = 8});

  board::POINTER_READING Reading;
  // There are 501 reports but only 100 readings. Whatever the queue merges or drops, the last
  // reading must show the last report, at 900 and with no button down; otherwise a button would
  // seem to be held for good.
  for (int Count = 0; Count < 100; ++Count)
    Reading = Queue.Take();
  EXPECT_EQ(Reading.X, 900);
  EXPECT_EQ(Reading.Buttons, POINTER_BUTTON_STATE::None);
}

TEST(ConsoleControl, TheLockHoldsStandardInputUntilThePasswordAndSparesTheKeyCodeProtocol) {
  ASSERT_EQ(board::StartConsoleControl(), EFI_SUCCESS);
  ASSERT_EQ(board::StartKeyCode(), EFI_SUCCESS);
  auto* Control = LocateProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>();
  auto* KeyCode = HandleProtocol<KEY_CODE_PROTOCOL>(gST->ConsoleInHandle);
  ASSERT_EQ(Control->LockStdIn(Control, u"ab"), EFI_SUCCESS);

  KEY_RECORD Record;
  rig::QueueKey(SCAN_F2);
  // Standard input is locked here, yet the key code protocol still delivers the key.
  ASSERT_EQ(KeyCode->ReadKey(KeyCode, &Record), EFI_SUCCESS);
  EXPECT_EQ(Record.Key.ScanCode, SCAN_F2);

  EFI_INPUT_KEY Key;
  // With the password "ab", the first b is wrong, the first a begins a match, and the second a
  // breaks it but begins a new one, which the next b completes. The c is the first key after the
  // lock.
  for (const CHAR16 Character : std::u16string(u"baabc"))
    rig::QueueKey(SCAN_NULL, Character);
  // The keys up to the password's end are swallowed and the caller hears of no key. Only the next
  // read gives the c.
  EXPECT_EQ(gST->ConIn->ReadKeyStroke(gST->ConIn, &Key), EFI_NOT_READY);
  ASSERT_EQ(gST->ConIn->ReadKeyStroke(gST->ConIn, &Key), EFI_SUCCESS);
  EXPECT_EQ(Key.UnicodeChar, u'c');
}

TEST(ImageProtocol, ServesTheBuiltPackageById) {
  rig::AddFirmwareSection(kSetupImagePackageGuid, EFI_SECTION_RAW, rig::ReadGeneratedFile("images.bin"));
  ASSERT_EQ(board::StartImages(), EFI_SUCCESS);
  auto* Images = LocateProtocol<IMAGE_PACKAGE_PROTOCOL>();
  ASSERT_EQ(Images->LoadPackage(&kSetupImagePackageGuid), EFI_SUCCESS);

  const UINT8* Data;
  UINTN Size;
  ASSERT_EQ(Images->ReadImage(&kSetupImagePackageGuid, kImageCursorArrow, &Data, &Size), EFI_SUCCESS);
  EXPECT_FALSE(raster::DecodePng({Data, Size}).IsEmpty());
  // An unknown image in a loaded package and a known image in a package that was not loaded both
  // count as not found.
  EXPECT_EQ(Images->ReadImage(&kSetupImagePackageGuid, 0xFFFF, &Data, &Size), EFI_NOT_FOUND);
  EXPECT_EQ(Images->ReadImage(&IMAGE_PACKAGE_PROTOCOL::kGuid, kImageCursorArrow, &Data, &Size), EFI_NOT_FOUND);
}

// Each image notes its name when it starts.
std::vector<std::string> gStarted;

TEST(DriverOptions, OnlyTheActiveOnesStartAndInTheOrdersTurn) {
  const struct {
    UINT16 Number;
    UINT32 Attributes;
    const char* Name;
  } Options[] = {
      {1, LOAD_OPTION_ACTIVE, "first"},
      {2, 0, "inactive"},
      {3, LOAD_OPTION_ACTIVE | LOAD_OPTION_HIDDEN, "hidden"},
  };
  gStarted.clear();
  for (const auto& [Number, Attributes, Name] : Options) {
    const char* Noted = Name;
    // The image runs long after this turn of the loop, so the lambda holds its own copy of the
    // pointer to the name.
    const rig::Bytes Option =
        rig::LoadOptionOfImage({0xD0070000U + Number}, Attributes, u"Driver", [Noted] { gStarted.push_back(Noted); });
    rig::PutVariable(DriverOptionVariableName(Number), EFI_GLOBAL_VARIABLE, Option);
  }
  // The order is 3, 2, 1. Option 3 starts first, since being hidden does not stop an active
  // option, option 2 is skipped as inactive, and option 1 comes last although it was stored first.
  rig::PutVariable(u"DriverOrder", EFI_GLOBAL_VARIABLE, BytesOfElements(std::vector<UINT16>{3, 2, 1}));
  EXPECT_TRUE(board::StartDriverOptions());
  EXPECT_THAT(gStarted, testing::ElementsAre("hidden", "first"));
}

// What the core lists in its deferred-image protocol: images that it declined to start before End-of-DXE.
struct DEFERRED_IMAGES {
  static constexpr EFI_GUID kGuid = "15853D7C-3DDF-43E0-A1CB-EBF85B8F872C"_guid;

  EFI_STATUS(*GetImageInfo)
  (DEFERRED_IMAGES*, UINTN Index, EFI_DEVICE_PATH_PROTOCOL** Path, void** Image, UINTN* Size, BOOLEAN* BootOption);
};

// Owns the bytes that GetDeferredImage hands out as pointers, so the list must not change while a
// caller still uses them.
struct DEFERRED_IMAGE {
  rig::Bytes Path;
  rig::Bytes Image;
  bool BootOption;
};
std::vector<DEFERRED_IMAGE> gDeferred;

EFI_STATUS GetDeferredImage(DEFERRED_IMAGES*, UINTN Index, EFI_DEVICE_PATH_PROTOCOL** Path, void** Image, UINTN* Size,
                            BOOLEAN* BootOption) {
  // The caller counts the index up from zero, and this answer tells it where the list ends.
  if (Index >= gDeferred.size())
    return EFI_NOT_FOUND;
  DEFERRED_IMAGE& Each = gDeferred[Index];
  *Path = reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL*>(Each.Path.data());
  *Image = Each.Image.data();
  *Size = Each.Image.size();
  *BootOption = Each.BootOption;
  return EFI_SUCCESS;
}

TEST(DeferredImages, OnlyTheDriversStartAndTheBootApplicationsWaitToBeChosen) {
  const auto Noting = [](const char* Name, bool BootOption) {
    return DEFERRED_IMAGE{rig::DevicePath().File(u"\\late.efi").WithEnd(), rig::MakeImage([Name](EFI_HANDLE) {
                            gStarted.push_back(Name);
                            return EFI_SUCCESS;
                          }),
                          BootOption};
  };
  // The boot application stands first, so passing over it must not end the walk before the driver
  // is reached.
  gDeferred = {Noting("loader", true), Noting("driver", false)};
  // Static, because the rig is given its address and the protocol may be looked up after this
  // function returns.
  static DEFERRED_IMAGES Deferred{.GetImageInfo = GetDeferredImage};
  gStarted.clear();
  rig::Install(&Deferred);
  board::StartDeferredDrivers();
  EXPECT_THAT(gStarted, testing::ElementsAre("driver"));
}

}  // namespace
