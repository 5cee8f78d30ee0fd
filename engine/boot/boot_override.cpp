#include "engine/boot/boot_override.h"

#include <algorithm>

#include "engine/boot/launch.h"
#include "engine/engine_state.h"
#include "engine/graphical_setup.h"
#include "engine/health/driver_health.h"
#include "engine/legacy/legacy_order.h"
#include "engine/password/drive_password.h"
#include "engine/text_screen/text_screen.h"
#include "engine/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "forms/browser/callbacks.h"
#include "forms/storage/special_controls.h"
#include "forms/text/message_box.h"
#include "forms/text_application.h"
#include "string_ids.h"

namespace {

// Clears the console when a boot may go ahead. Changes that need a reset are saved in its place.
bool PrepareToBoot() {
  if (gResetRequired) {
    const bool Saved = SaveAndReset();
    if (gTextApplication != nullptr)
      gTextApplication->SetExitRequest(Saved);
    return false;
  }
  if (gPostScreenFlags.NeverBoot)
    return false;
  ClearConsole(kBrightTextAttribute);
  return true;
}

// The actions that only prepare a page return false, so that the page is then opened.
bool RunSpecialAction(SETUP_CONTROL_RECORD& Control, SPECIAL_ACTION Action, UINT16 Item) {
  switch (Action) {
    case SPECIAL_ACTION::BootOptions:
      if (PrepareToBoot()) {
        LaunchBootMenuEntry(Item);
        SetUpEngineScreenMetrics();
      }
      return true;
    case SPECIAL_ACTION::ExitAction: RunExitPageAction(static_cast<UINT8>(Item)); return true;
    case SPECIAL_ACTION::DriverCallback: RunQuestionCallback(Control, EngineAction::Changing); return false;
    case SPECIAL_ACTION::LegacyGroup: ShowLegacyGroup(Item); return false;
    case SPECIAL_ACTION::DriveSecurity:
      SaveDriveSecurityState(Item);
      RefreshSelectedDriveStatus();
      return false;
    case SPECIAL_ACTION::DriverHealth: RebuildDriverHealthList(Item); return false;
    case SPECIAL_ACTION::ControllerHealth: {
      UINT32 Page = Control.TargetPage;
      RepairDriverHealthItem(Item, Control.PageIndex, &Page);
      Control.TargetPage = static_cast<UINT16>(Page);
      return false;
    }
    default: return false;
  }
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
  if ((Special.Flags & kSpecialBootsVolumeFile) != 0)
    return BootFromFirmwareVolumeFile(Special.Guid);
  return BootFirstOfPaths({Special.Paths, std::find(std::begin(Special.Paths), std::end(Special.Paths), u'\0')});
}

bool RunBootOverrideAction(SETUP_CONTROL_RECORD& Control) {
  const SPECIAL_CONTROL_RECORD* Special = nullptr;
  const UINT16 Item = GetConditionVariable(Control, &Special);
  if (Special == nullptr)
    return false;
  if ((Special->Flags & kSpecialRunsAction) != 0)
    return RunSpecialAction(Control, Special->Action, Item);
  if ((Special->Flags & (kSpecialBootsVolumeFile | kSpecialBootsPaths)) == 0)
    return false;

  SavedTextScreen Screen = SaveTextScreen();
  if (PrepareToBoot() && EFI_ERROR(BootSpecialControlFile(*Special))) {
    RestoreTextScreen(std::move(Screen));
    ShowMessageBoxModal({STR_WARNING, STR_SHELL_NOT_LAUNCHED}, kMessageBoxOk);
  }
  return true;
}
