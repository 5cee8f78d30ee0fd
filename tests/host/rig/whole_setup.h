// The whole product on the demo board's drivers, driven as a user would drive it. Texts are UTF-8, as they are drawn.
//
//   rig::WholeSetup Setup;
//   Setup.Enter();
//   Setup.Open({"Advanced", "USB Configuration"});
//   Setup.Choose("Legacy USB Support", "Disabled");
//   rig::PressKey(SCAN_F10);
//   EXPECT_TRUE(Setup.Shows("Save & reset"));
#pragma once

#include "platform/raster/geometry.h"
#include "tests/host/rig/firmware.h"

class CElement;

namespace rig {

// Adds an active Boot#### option at the end of BootOrder. Booting it runs Loader.
void AddBootOption(UINT16 Number, const std::u16string& Description, std::function<void()> Loader = {});

// A load option, as Boot#### and Driver#### hold one, that names a file of the firmware volume. The file's image
// runs Entry.
Bytes LoadOptionOfImage(const EFI_GUID& File, UINT32 Attributes, const std::u16string& Description,
                        std::function<void()> Entry);

// Enters the graphical setup as the post-and-boot flow does on a setup key, and returns when setup does.
void EnterSetupFromPost();

class WholeSetup {
 public:
  // Starts the board's forms, pictures, font and consoles and a pointer, and then the engine. Put variables, boot
  // options and further protocols in place either before this or before Enter.
  WholeSetup();

  // Runs the graphical setup, or something else that ends up in it, until its first screen has settled.
  void Enter();
  void Enter(std::function<void()> Entry);
  // Ends the main loop as an exit item would, and waits for setup to return.
  void Leave();

  // Until slides and scrolls have ended.
  void Settle();

  // Every text of the tree on top that is not hidden, in the order of painting. It includes rows that are scrolled
  // away.
  std::vector<std::string> Texts() const;
  // Whether one of them contains the text.
  bool Shows(const std::string& Text) const;
  // The label that equals the text, or else the first that contains it. Null when there is none.
  CElement* Find(const std::string& Text) const;

  // The texts of the focused widget or, when it is part of a row, of that row: "Prompt | Value".
  std::string Focused() const;
  // The last text of the row with that prompt; empty when there is no such row.
  std::string ValueOf(const std::string& Prompt) const;

  // With the pointer. A text that cannot be found or reached ends the test.
  void MoveTo(int X, int Y);
  void SetButton(bool Down);
  void Click(int X, int Y);
  void Click(const std::string& Text);
  void Hover(const std::string& Text);
  void Drag(int FromX, int FromY, int ToX, int ToY);
  void Wheel(int Notches);  // positive is up
  // Without letting time pass, as the user moves it while code that does not look at the pointer runs.
  static void PlacePointer(int X, int Y, bool Down);

  // With the keyboard, in the advanced mode.
  void FocusRow(const std::string& Prompt);
  void Activate(const std::string& Prompt);
  void Choose(const std::string& Prompt, const std::string& Option);
  // Clicks a tab, and follows the gotos after it.
  void Open(const std::vector<std::string>& Path);

 private:
  raster::IntRect Reach(const std::string& Text) const;
};

}  // namespace rig
