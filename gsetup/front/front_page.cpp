#include "gsetup/front/front_page.h"

#include <algorithm>
#include <array>

#include "engine/boot/launch.h"
#include "engine/support/variables.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/front/boot_popups.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/layouts/front_page_layout.h"
#include "gsetup/session/boot_attempt.h"
#include "gsetup/session/session.h"
#include "toolkit/core/loop.h"

namespace {

using Layout = FrontPageLayout;

EFI_STATUS StartShell() {
  const BootAttempt Attempt;
  if (const EFI_STATUS Status = BootFromFirmwareVolumeFile(kBuiltInShellFile); !EFI_ERROR(Status))
    return Status;
  return BootFromRemovableMedia(u"\\shell.efi");
}

// The failure is told once the page is back on the screen.
void OnFrontPageShell() {
  if (EFI_ERROR(StartShell()))
    MessageBoxIds(STR_WARNING, STR_SHELL_NOT_LAUNCHED);
}

constexpr LAYOUT_RECORD Tile(NodeId Id, UINT16 Text, ItemHandler Handler) {
  return {.Id = Id, .Parent = Layout::Tiles, .Kind = Layout::Button, .Text = Text, .Handler = Handler};
}

constexpr LAYOUT_RECORD kTiles[] = {
    Tile(Layout::SetupTile, STR_TILE_SETUP, OpenGraphicalSetup),
    Tile(Layout::LeaveTile, STR_TILE_CONTINUE, QuitMainLoop),
    Tile(Layout::ShellTile, STR_TILE_SHELL, OnFrontPageShell),
    Tile(Layout::BootPriorityTile, STR_TILE_BOOT_PRIORITY, OnFrontPageBootPriority),
    Tile(Layout::BootOverrideTile, STR_TILE_BOOT_OVERRIDE, OnFrontPageBootOverride),
};

using TileOrder = std::array<UINT16, std::size(kTiles)>;

constexpr TileOrder kDefaultOrder = {Layout::SetupTile, Layout::LeaveTile, Layout::ShellTile, Layout::BootPriorityTile,
                                     Layout::BootOverrideTile};

ItemScreen gFrontPage;
TileOrder gFrontPageOrder = kDefaultOrder;

// Anything but each tile once is ignored.
void AdoptTileOrder(std::span<const UINT16> Order) {
  if (std::ranges::is_permutation(Order, kDefaultOrder))
    std::ranges::copy(Order, gFrontPageOrder.begin());
}

}  // namespace

void BuildFrontPage() {
  gFrontPageOrder = kDefaultOrder;
  if (const auto Stored = ReadVariable<TileOrder>(kTileOrderName, kTileOrderGuid))
    AdoptTileOrder(*Stored);

  gFrontPage.Build<Layout>();
  STATIC_ITEM_DATA& Row = gFrontPage[Layout::Tiles].Definition.Data;
  Row.Source = [](const ITEM_NODE&) { return OrderContent(gFrontPageOrder); };
  Row.Handler = [](ITEM_NODE&, const ItemValue& Dropped) { AdoptTileOrder(Dropped.AsOrder()); };
  for (const UINT16 Id : gFrontPageOrder)
    gFrontPage.Append(kTiles[Id - Layout::SetupTile]);
}

void ShowFrontPage() {
  gFrontPage.ShowAsMain();
}

EFI_STATUS SaveFrontPageOrder() {
  return WriteVariable(kTileOrderName, kTileOrderGuid, kStoredRuntimeVariable, gFrontPageOrder);
}
