#include <gtest/gtest.h>

#include "board/console/console_control.h"
#include "board/console/key_code.h"
#include "board/images/images.h"
#include "board/pointer/pointer_queue.h"
#include "image_ids.h"
#include "platform/protocols/console_control.h"
#include "platform/protocols/image.h"
#include "platform/protocols/key_code.h"
#include "platform/raster/png_decoder.h"
#include "tests/host/rig/firmware.h"

namespace {

TEST(PointerQueue, AFloodOfReportsEndsInTheTrueState) {
  board::PointerQueue Queue;
  for (UINT16 Step = 0; Step < 500; ++Step)
    Queue.Add({.Buttons = static_cast<UINT8>(Step % 2), .X = Step, .Y = 7, .Wheel = 3});
  Queue.Add({.X = 900, .Y = 8});

  board::POINTER_READING Reading;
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
  ASSERT_EQ(KeyCode->ReadKey(KeyCode, &Record), EFI_SUCCESS);
  EXPECT_EQ(Record.Key.ScanCode, SCAN_F2);

  EFI_INPUT_KEY Key;
  for (const CHAR16 Character : std::u16string(u"baabc"))
    rig::QueueKey(SCAN_NULL, Character);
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
  EXPECT_EQ(Images->ReadImage(&kSetupImagePackageGuid, 0xFFFF, &Data, &Size), EFI_NOT_FOUND);
  EXPECT_EQ(Images->ReadImage(&IMAGE_PACKAGE_PROTOCOL::kGuid, kImageCursorArrow, &Data, &Size), EFI_NOT_FOUND);
}

}  // namespace
