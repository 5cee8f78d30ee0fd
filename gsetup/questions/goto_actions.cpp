#include "gsetup/questions/goto_actions.h"

#include "engine/boot/boot_override.h"
#include "engine/boot/launch.h"
#include "engine/engine_state.h"
#include "engine/graphical_setup.h"
#include "engine/health/driver_health.h"
#include "engine/password/drive_password.h"
#include "forms/actions/setup_actions.h"
#include "forms/browser/callbacks.h"
#include "forms/setup_view.h"
#include "forms/storage/special_controls.h"
#include "gsetup/actions/actions.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/session/boot_attempt.h"
#include "string_ids.h"

namespace {

// Nothing is booted past a reset that is due. Returns the failure of an attempt that was made.
template <typename Launcher>
EFI_STATUS BootFromSetup(const Launcher& Launch) {
  if (gResetRequired) {
    AskSaveAndReset();
    return EFI_SUCCESS;
  }
  if (gPostScreenFlags.NeverBoot)
    return EFI_SUCCESS;
  const BootAttempt Attempt;
  return Launch();
}

bool RepairController(UINT16 Entry) {
  UINT32 PageToOpen = kNoPage;
  RepairDriverHealthItem(Entry, GetShownPageIndex(), &PageToOpen);
  if (PageToOpen != kNoPage)
    OpenPageByIndex(PageToOpen);
  return PageToOpen != kNoPage;
}

bool RunSpecialAction(const SETUP_CONTROL_RECORD& Control, const CONDITION_QUESTION& Item) {
  switch (Item.Special->Action) {
    case SPECIAL_ACTION::BootOptions: BootFromSetup([&] { return LaunchBootMenuEntry(Item.Value); }); return true;
    case SPECIAL_ACTION::ExitAction: RunExitPageAction(static_cast<UINT8>(Item.Value)); return true;
    case SPECIAL_ACTION::ControllerHealth: return RepairController(Item.Value);
    case SPECIAL_ACTION::DriverCallback: CallConfigAccessChanged(Control.HiiHandle, Item.QuestionId, Item.Value); break;
    case SPECIAL_ACTION::LegacyGroup: ShowLegacyGroup(Item.Value); break;
    case SPECIAL_ACTION::DriverHealth: RebuildDriverHealthList(Item.Value); break;
    case SPECIAL_ACTION::DriveSecurity:
      SaveDriveSecurityState(Item.Value);
      RefreshSelectedDriveStatus();
      break;
    default: break;
  }
  return false;
}

}  // namespace

bool RunGotoAction(const SETUP_CONTROL_RECORD& Control) {
  const CONDITION_QUESTION Item = ResolveConditionQuestion(Control);
  if (!Item.Special)
    return false;
  if (Item.Special->Flags & kSpecialRunsAction)
    return RunSpecialAction(Control, Item);
  if (!(Item.Special->Flags & (kSpecialBootsVolumeFile | kSpecialBootsPaths)))
    return false;
  if (EFI_ERROR(BootFromSetup([&] { return BootSpecialControlFile(*Item.Special); })))
    MessageBoxIds(STR_WARNING, STR_SHELL_NOT_LAUNCHED);
  return true;
}
