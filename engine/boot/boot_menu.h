// The boot menu: choosing one entry to boot in place of the boot order.
#pragma once

#include <string>
#include <vector>

#include "platform/protocols/post_screen.h"

struct BOOT_MENU_LINE {
  std::u16string Name;
  UINT16 Entry;
};

// The entries that can be chosen, as InitBootMenu found them.
extern std::vector<BOOT_MENU_LINE> gBootMenuLines;
// The entry that BootMenuSelection boots first.
extern UINT16 gBootMenuChoice;

// Checks the setup password and prepares the list of entries.
EFI_STATUS InitBootMenu();
// The text-mode menu, and the one made with the post-screen menu dialog.
void RunBootMenu();
void ShowBootMenuFromBootFlow();
// Offers the enabled entries and "Enter Setup" in such a dialog, and sets gBootMenuChoice or requests setup.
void ChooseBootMenuEntry(SHOW_MENU_DIALOG* ShowMenu);
// Boots the chosen entry, and then every other. Disabled ones are left out.
void BootMenuSelection();
