/*
 * Drives the boot menu popup through the whole setup program on simulated firmware. Boot options
 * are registered first, then setup is entered and F8 opens the popup. The tests look at the rows
 * offered, at what a chosen row boots, and at the screen once the boot option returns.
 */
#include "gsetup/popups/boot_menu_popup.h"

#include <gmock/gmock.h>

#include "platform/uefi/services.h"
#include "tests/host/rig/whole_setup.h"

namespace {

using testing::ElementsAre;

void OpenFromEasyPage(rig::WholeSetup& Setup) {
  Setup.Enter();
  rig::PressKey(SCAN_F7);
  Setup.Settle();
  rig::PressKey(SCAN_F8);
  Setup.Settle();
}

TEST(BootMenuPopup, BootsTheChosenRowAndBringsTheScreenBack) {
  std::vector<int> Booted;
  for (const int Number : {0, 1, 2, 3}) {
    rig::AddBootOption(Number, u"Disk " + std::u16string(1, u'A' + Number), [&Booted, Number] {
      Booted.push_back(Number);
      // The option changes the graphics mode, as a boot loader might, so that setup has something
      // to restore when it returns.
      auto* Graphics = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
      Graphics->SetMode(Graphics, 1);
    });
  }
  rig::Bytes Inactive = rig::VariableData(u"Boot0001");
  // The variable starts with its attributes, and clearing their low byte drops the active bit.
  // Disk B is therefore missing from the expected rows, as is the hidden Disk E.
  Inactive[0] = 0;
  rig::PutVariable(u"Boot0001", EFI_GLOBAL_VARIABLE, Inactive);
  rig::AddBootOption(4, u"Disk E");
  rig::FindVariable(u"Boot0004")->Data[0] |= LOAD_OPTION_HIDDEN;
  rig::WholeSetup Setup;
  OpenFromEasyPage(Setup);
  EXPECT_THAT(Setup.Texts(), ElementsAre("Boot Menu", "Disk A", "Disk C", "Disk D", "Cancel"));
  rig::SaveScreenshot("boot_menu_popup");

  rig::PressKey(SCAN_ESC);
  Setup.Settle();
  // Where no clock or sensor changes.
  const auto Footer = [] {
    std::vector<UINT32> Pixels = rig::DisplayPixels();
    Pixels.erase(Pixels.begin(), Pixels.end() - 1024 * 100);
    return Pixels;
  };
  const std::vector<UINT32> Before = Footer();
  rig::PressKey(SCAN_F8);
  Setup.Settle();
  rig::PressKey(SCAN_DOWN);
  // Down moves from Disk A to Disk C, because Disk B has no row. Enter then boots number 2, not
  // number 1.
  rig::Type(u"\r");
  rig::RunFor(std::chrono::seconds(1));
  EXPECT_THAT(Booted, ElementsAre(2));
  EXPECT_EQ(rig::DisplaySize().Width, 1024U);
  EXPECT_TRUE(Footer() == Before);
}

TEST(BootMenuPopup, SaysWhenNothingCanBeBooted) {
  rig::WholeSetup Setup;
  OpenFromEasyPage(Setup);
  EXPECT_TRUE(Setup.Shows("The system cannot find any bootable devices."));
}

}  // namespace
