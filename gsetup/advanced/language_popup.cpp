/*
 * Drops a list of languages below the pressed button, stores the chosen row as the language and
 * goes back to the main tree. The rows follow the order of gLanguageTable, and OnLanguageList
 * stores the row's number, so that order also gives the stored values their meaning.
 */
#include "gsetup/advanced/language_popup.h"

#include "engine/support/languages.h"
#include "engine/support/strings.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "gsetup/bridge/view.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/layouts/language_popup_layout.h"
#include "gsetup/session/language.h"
#include "toolkit/application.h"
#include "toolkit/core/element.h"

namespace {

constexpr int kGapBelowButton = 3;

ItemScreen gLanguagePopup;

}  // namespace

void OpenLanguagePopup(ITEM_NODE& Button) {
  const raster::IntRect Anchor = Button.Element->GetBounds();
  gLanguagePopup.Build<LanguagePopupLayout>();
  gLanguagePopup.Show();
  gLanguagePopup[LanguagePopupLayout::List].Element->SetPosition(Anchor.Left, Anchor.Bottom + kGapBelowButton);
}

ITEM_CONTENT FillLanguageList(const ITEM_NODE&) {
  const std::string Current = GetCachedLanguage();
  std::vector<std::u16string> Names;
  UINTN Selected = 0;
  for (const LANGUAGE_ENTRY& Language : gLanguageTable) {
    // Tested before the name is added, so that size() is the index of this language's own row.
    // Without a match the first row stays selected.
    if (Current == Language.Code)
      Selected = Names.size();
    Names.emplace_back(TextView(Language.DisplayName));
  }
  return ListContent(std::move(Names), Selected);
}

void OnLanguageList(ITEM_NODE&, const ItemValue& Row) {
  const auto Position = static_cast<UINT16>(Row.AsNumber());
  SetCachedValue(kLanguageVariableIndex, 0, sizeof(Position), &Position);
  AdoptCachedLanguage();
  gPendingPageSwitch = true;
  ShowMainTree();
}
