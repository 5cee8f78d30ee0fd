#include "gsetup/dialogs/progress_box.h"

#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "gsetup/bridge/view.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/layouts/progress_box_layout.h"
#include "gsetup/session/pointer_source.h"
#include "toolkit/core/loop.h"

namespace {

using Layout = ProgressBoxLayout;

constexpr UINT8 kWhole = 100;

ItemScreen gProgressBox;
WeakNode gTreeBeneath;

void BuildProgressBox() {
  gTreeBeneath = GetShownTree();
  gProgressBox.Build<Layout>();
  SetPointerShown(false);
}

}  // namespace

void* ShowProgressBox(std::u16string_view Title, std::u16string_view Message, UINT8 Percent) {
  if (!gProgressBox.Root())
    BuildProgressBox();
  gProgressBox[Layout::Title].SetText(Title);
  gProgressBox[Layout::Message].SetText(Message);
  // A task that cannot tell how far it has come shows no figure and no bar.
  const ItemState Measured = Percent <= kWhole ? ItemState::Normal : ItemState::Hidden;
  gProgressBox[Layout::Figure].SetState(Measured);
  gProgressBox[Layout::Bar].SetState(Measured);
  gProgressBox[Layout::Figure].SetText(FormatText(GetHiiText(STR_PROGRESS).c_str(), Percent));
  gProgressBox[Layout::Bar].Definition.Data.Argument = Percent;
  gProgressBox[Layout::Bar].Mark(DirtyLevel::Value);
  gProgressBox.Show();
  RefreshScreen();
  return &gProgressBox;
}

void CloseProgressBox() {
  if (!gProgressBox.Root())
    return;
  SetPointerShown(true);
  ShowItemTree(gTreeBeneath ? &*gTreeBeneath : GetMainTree());
  gProgressBox.Destroy();
}
