#include "engine/boot/boot_override.h"

#include <algorithm>

#include "engine/boot/launch.h"
#include "engine/engine_state.h"
#include "engine/graphical_setup.h"
#include "engine/health/driver_health.h"
#include "engine/legacy/legacy_order.h"
#include "engine/password/drive_password.h"
#include "engine/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "forms/browser/callbacks.h"
#include "forms/storage/special_controls.h"

namespace {

// Whether a boot may go ahead. Nothing is booted past a reset that is due; the user is offered the save instead.
bool MayBoot(SpecialControlScreen& Screen) {
  if (gResetRequired) {
    Screen.OfferSaveAndReset();
    return false;
  }
  return !gPostScreenFlags.NeverBoot;
}

template <typename Launcher>
EFI_STATUS BootWithScreenLent(SpecialControlScreen& Screen, const Launcher& Launch) {
  Screen.LendScreen();
  const EFI_STATUS Status = Launch();
  Screen.TakeScreenBack();
  return Status;
}

// A driver that wants its form shown for the repair gets that form opened in place of the control's target.
void RepairController(SETUP_CONTROL_RECORD& Control, UINT16 Entry) {
  UINT32 PageToOpen = kNoPage;
  RepairDriverHealthItem(Entry, Control.PageIndex, &PageToOpen);
  if (PageToOpen != kNoPage)
    Control.TargetPage = static_cast<UINT16>(PageToOpen);
}

// The actions that only prepare a page return false, so that the page is then opened.
bool RunSpecialAction(SETUP_CONTROL_RECORD& Control, const CONDITION_QUESTION& Item, SpecialControlScreen& Screen) {
  switch (Item.Special->Action) {
    case SPECIAL_ACTION::BootOptions:
      if (!MayBoot(Screen))
        return true;
      if (const EFI_STATUS Status = BootWithScreenLent(Screen, [&] { return LaunchBootMenuEntry(Item.Value); });
          EFI_ERROR(Status))
        Screen.ReportFailedBoot(Item.Value, Status);
      return true;
    case SPECIAL_ACTION::ExitAction: RunExitPageAction(static_cast<UINT8>(Item.Value)); return true;
    case SPECIAL_ACTION::DriverCallback: CallConfigAccessChanged(Control.HiiHandle, Item.QuestionId, Item.Value); break;
    case SPECIAL_ACTION::LegacyGroup: ShowLegacyGroup(Item.Value); break;
    case SPECIAL_ACTION::DriveSecurity:
      SaveDriveSecurityState(Item.Value);
      RefreshSelectedDriveStatus();
      break;
    case SPECIAL_ACTION::DriverHealth: RebuildDriverHealthList(Item.Value); break;
    case SPECIAL_ACTION::ControllerHealth: RepairController(Control, Item.Value); break;
    default: break;
  }
  return false;
}

EFI_STATUS BootFirstOfPaths(std::u16string_view Paths) {
  EFI_STATUS Status = EFI_NOT_FOUND;
  while (EFI_ERROR(Status) && !Paths.empty()) {
    const std::u16string_view Path = Paths.substr(0, Paths.find(u'|'));
    Status = BootFromRemovableMedia(Path);
    Paths.remove_prefix(std::min(Path.size() + 1, Paths.size()));
  }
  return Status;
}

}  // namespace

void ShowLegacyGroup(UINT16 Position) {
  SelectLegacyGroup(Position);
  const auto Count = static_cast<UINT16>(gSelectedLegacyGroup != nullptr ? gSelectedLegacyGroup->Members.size() : 0);
  SetCachedValue(kLegacyMemberCountVariableIndex, 0, sizeof(Count), &Count);
}

EFI_STATUS BootSpecialControlFile(const SPECIAL_CONTROL_RECORD& Special) {
  EFI_STATUS Status = EFI_NOT_FOUND;
  if ((Special.Flags & kSpecialBootsVolumeFile) != 0)
    Status = BootFromFirmwareVolumeFile(Special.Guid);
  if (EFI_ERROR(Status) && (Special.Flags & kSpecialBootsPaths) != 0)
    Status = BootFirstOfPaths({Special.Paths, std::find(std::begin(Special.Paths), std::end(Special.Paths), u'\0')});
  return Status;
}

bool RunSpecialControl(SETUP_CONTROL_RECORD& Control, SpecialControlScreen& Screen) {
  const CONDITION_QUESTION Item = ResolveConditionQuestion(Control);
  if (Item.Special == nullptr)
    return false;
  if ((Item.Special->Flags & kSpecialRunsAction) != 0)
    return RunSpecialAction(Control, Item, Screen);
  if ((Item.Special->Flags & (kSpecialBootsVolumeFile | kSpecialBootsPaths)) == 0)
    return false;
  if (MayBoot(Screen) && EFI_ERROR(BootWithScreenLent(Screen, [&] { return BootSpecialControlFile(*Item.Special); })))
    Screen.ReportFailedLaunch();
  return true;
}
