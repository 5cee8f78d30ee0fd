#include "gsetup/advanced/faq_popup.h"

#include "gsetup/bridge/widget_bridge.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/layouts/faq_popup_layout.h"

namespace {

ItemScreen gFaqPopup;

}  // namespace

// The note is only looked at, so it floats above the shown tree and leaves it the keyboard.
void OnFaqButton() {
  ITEM_NODE& Root = gFaqPopup.Build<FaqPopupLayout>();
  CreateNodeWidgets(Root);
  ApplyDirtyLevels(Root);
}

void OnFaqHover(ITEM_NODE&, const ItemValue& Inside) {
  Inside.AsNumber() ? OnFaqButton() : gFaqPopup.Destroy();
}
