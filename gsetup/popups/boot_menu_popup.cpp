#include "gsetup/popups/boot_menu_popup.h"

#include "engine/boot/boot_menu_entries.h"
#include "engine/boot/launch.h"
#include "gsetup/dialogs/popup_menu.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/session/boot_attempt.h"
#include "image_ids.h"
#include "string_ids.h"

void OpenBootMenuPopup() {
  std::vector<std::u16string> Names;
  std::vector<UINTN> Entries;
  for (UINTN Entry = 0, Count = CountBootMenuEntries(); Entry < Count; ++Entry) {
    if (const PoolString Name = IsBootMenuEntryDisabled(Entry) ? nullptr : GetBootMenuEntryName(Entry)) {
      Names.emplace_back(Name.get());
      Entries.push_back(Entry);
    }
  }
  if (Entries.empty()) {
    MessageBoxIds(STR_BOOT_MENU_TITLE, STR_NO_BOOTABLE_DEVICE);
  } else if (const std::optional<UINTN> Row = RunDevicePopup(kImageBootMenuTitle, STR_BOOT_MENU_TITLE, Names)) {
    ReportFailedBootFromSetup(Entries[*Row], BootEntryFromSetup(Entries[*Row]));
  }
}
