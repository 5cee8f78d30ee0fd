#include "gsetup/front/boot_popups.h"

#include "engine/boot/boot_menu.h"
#include "engine/boot/launch.h"
#include "gsetup/bridge/view.h"
#include "gsetup/easy/boot_list.h"
#include "gsetup/easy/edited_boot_order.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/layouts/front_page_layout.h"
#include "gsetup/session/boot_attempt.h"

namespace {

using Layout = BootPopupLayout;

ItemScreen gBootPopup;

void OnBootOverrideEntry(ITEM_NODE& Entry) {
  gBootMenuChoice = static_cast<UINT16>(Entry.Definition.Data.Argument);
  const EFI_STATUS Status = BootEntryFromSetup(gBootMenuChoice);
  ShowMainTree();
  ReportFailedBootFromSetup(gBootMenuChoice, Status);
}

void BuildBootPriorityPopup() {
  gBootPopup.Build(Layout::kPriorityRows, Layout::kStyle);
  FillBootList(gBootPopup, Layout::List, Layout::Entry);
}

void BuildBootOverridePopup() {
  gBootPopup.Build(Layout::kOverrideRows, Layout::kStyle);
  const std::vector<BOOT_MENU_ENTRY> Entries = ListBootMenuEntries(ENTRY_ORDER::BootOrder);
  for (UINTN Index = 0; Index < Entries.size(); ++Index) {
    const PoolString Name = GetBootMenuEntryName(Index);
    if (!Name)
      continue;
    ITEM_NODE& Row = gBootPopup.Append({.Parent = Layout::List,
                                        .Kind = Layout::Button,
                                        .Key = Layout::Entry,
                                        .Handler = OnBootOverrideEntry,
                                        .Argument = Index});
    Row.SetText(Name.get());
    Row.SetProperty({PropertyId::IconIdNormal, GetBootDeviceIcon(Entries[Index].Option->Number)});
  }
}

}  // namespace

void OnFrontPageBootPriority() {
  DiscardEditedBootOrder();
  BuildBootPriorityPopup();
  gBootPopup.Show();
}

void OnFrontPageBootOverride() {
  BuildBootOverridePopup();
  gBootPopup.Show();
}
