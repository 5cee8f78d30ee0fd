#include "gsetup/session/power_on_boot_menu.h"

#include "engine/boot/boot_menu.h"
#include "engine/hooks/hooks.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/session/boot_attempt.h"
#include "gsetup/session/session.h"

void PrepareBootDeviceList() {
  InitBootMenu();
  ShowBlankScreen();
  ChooseBootMenuEntry(GraphicalDisplayMenu);
  const BootAttempt Attempt;
  RunBootMenuSelectionHook();
}
