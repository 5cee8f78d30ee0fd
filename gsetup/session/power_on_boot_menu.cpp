#include "gsetup/session/power_on_boot_menu.h"

#include "engine/boot/boot_menu.h"
#include "engine/boot/boot_menu_entries.h"
#include "engine/engine_state.h"
#include "engine/hooks/hooks.h"
#include "engine/support/hii_strings.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/session/boot_attempt.h"
#include "gsetup/session/session.h"
#include "string_ids.h"

namespace {

std::vector<POST_MENU_ITEM> BuildBootDeviceEntries() {
  std::vector<POST_MENU_ITEM> Items(CountBootMenuEntries());
  for (UINTN Entry = 0; Entry < Items.size(); ++Entry) {
    if (const PoolString Name = IsBootMenuEntryDisabled(Entry) ? nullptr : GetBootMenuEntryName(Entry))
      Items[Entry].Text = AddHiiStringAllLanguages(gHiiHandle, Name.get());
    else
      Items[Entry].Type = POST_MENU_ITEM_TYPE::Hidden;
  }
  Items.push_back({.Text = STR_ENTER_SETUP});
  return Items;
}

void AskForBootDevice() {
  std::vector<POST_MENU_ITEM> Items = BuildBootDeviceEntries();
  gBootMenuChoice = 0;
  ShowBlankScreen();
  UINT16 Choice = 0;
  const EFI_STATUS Status = GraphicalDisplayMenu(gHiiHandle, STR_SELECT_BOOT_DEVICE, STR_BOOT_MENU_LEGEND, Items.data(),
                                                 Items.size(), &Choice);
  if (Status == EFI_ABORTED || Status == EFI_UNSUPPORTED)
    RunHook(HOOK_PROCEED_TO_BOOT);
  else if (!EFI_ERROR(Status) && Choice == Items.size() - 1)
    gSetupRequested = true;
  else if (!EFI_ERROR(Status))
    gBootMenuChoice = Choice;
}

}  // namespace

void PrepareBootDeviceList() {
  InitBootMenu();
  AskForBootDevice();
  const BootAttempt Attempt;
  RunBootMenuSelectionHook();
}
