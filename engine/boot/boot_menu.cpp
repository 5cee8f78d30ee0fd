#include "engine/boot/boot_menu.h"

#include "engine/boot/launch.h"
#include "engine/engine_state.h"
#include "engine/graphical_setup.h"
#include "engine/hooks/hooks.h"
#include "engine/support/hii_strings.h"
#include "engine/text_screen/text_screen.h"
#include "engine/variables/variable_cache.h"
#include "forms/text_application.h"
#include "string_ids.h"

std::vector<BOOT_MENU_LINE> gBootMenuLines;
UINT16 gBootMenuChoice;

namespace {

std::vector<BOOT_MENU_LINE> ListOfferedEntries() {
  std::vector<BOOT_MENU_LINE> Lines;
  for (UINT16 Entry = 0, Count = CountBootMenuEntries(); Entry < Count; ++Entry) {
    if (const PoolString Name = GetBootMenuEntryName(Entry); Name && !IsBootMenuEntryDisabled(Entry))
      Lines.push_back({Name.get(), Entry});
  }
  return Lines;
}

void LaunchUnlessDisabled(UINT16 Entry) {
  if (!IsBootMenuEntryDisabled(Entry))
    LaunchBootMenuEntry(Entry);
}

}  // namespace

EFI_STATUS InitBootMenu() {
  PrepareSetupScreenOnce();
  PublishBootMenuCount();
  if (const EFI_STATUS Status = RebuildVariableCache(&gStdDefaults); EFI_ERROR(Status))
    return Status;
  SetTextGrid(kMaxTextColumns, kMaxTextRows);
  gBootMenuLines = ListOfferedEntries();
  return EFI_SUCCESS;
}

void ChooseBootMenuEntry(SHOW_MENU_DIALOG* ShowMenu) {
  const UINT16 SetupItem = CountBootMenuEntries();
  std::vector<POST_MENU_ITEM> Items(SetupItem, {.Type = POST_MENU_ITEM_TYPE::Hidden});
  for (const BOOT_MENU_LINE& Line : ListOfferedEntries())
    Items[Line.Entry] = {.Text = AddHiiStringAllLanguages(gHiiHandle, Line.Name.c_str())};
  Items.push_back({.Text = STR_ENTER_SETUP});

  gBootMenuChoice = 0;
  UINT16 Choice = 0;
  const EFI_STATUS Status = ShowMenu(gHiiHandle, STR_SELECT_BOOT_DEVICE, STR_BOOT_MENU_LEGEND, Items.data(),
                                     static_cast<UINT16>(Items.size()), &Choice);
  if (Status == EFI_ABORTED || Status == EFI_UNSUPPORTED)
    RunHook(HOOK_PROCEED_TO_BOOT);
  else if (!EFI_ERROR(Status) && Choice == SetupItem)
    gSetupRequested = true;
  else if (!EFI_ERROR(Status))
    gBootMenuChoice = Choice;
}

void ShowBootMenuFromBootFlow() {
  const auto* PostScreen = LocateProtocol<POST_SCREEN_PROTOCOL>();
  if (PostScreen == nullptr)
    return;
  ClearTextScreen();
  SetUpEngineScreenMetrics();
  ChooseBootMenuEntry(PostScreen->ShowMenuDialog);
  gBootFlowValue = BOOT_FLOW::Normal;
  WriteStoredBootFlow(BOOT_FLOW::Normal);
}

void BootMenuSelection() {
  if (gSetupRequested)
    return;
  const UINT16 Chosen = gBootMenuChoice;
  LaunchUnlessDisabled(Chosen);
  for (UINT16 Entry = 0; Entry < CountBootMenuEntries(); ++Entry) {
    if (Entry != Chosen)
      LaunchUnlessDisabled(Entry);
  }
}
