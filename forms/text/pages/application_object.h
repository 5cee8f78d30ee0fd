// A setup in text mode over the loaded form sets. The driver runs the graphical setup and never creates one; whoever
// does supplies the loop:
//
//   for (ActionObject Source; !Application.IsExitRequested(); Source.ClearAction()) {
//     Application.Draw();
//     FlushTextScreenBuffer();
//     if (const ACTION* Action = Source.GetAction())
//       Application.HandleAction(*Action);
//   }
#pragma once

#include "forms/text/pages/input_bindings.h"
#include "forms/text/pages/page_object.h"
#include "forms/text_application.h"

class ApplicationObject final : public BaseObject, public TextApplication {
 public:
  // Starts on the first tab, and is gTextApplication from now on.
  explicit ApplicationObject(std::span<const HOT_KEY_ENTRY> HotKeys = gHotKeyTable);
  ~ApplicationObject() override { Destroy(); }
  static ApplicationObject* Running() { return static_cast<ApplicationObject*>(gTextApplication); }

  EFI_STATUS Draw() override;
  // Offers the action to the current page, and then to the hot keys and the regions.
  EFI_STATUS HandleAction(const ACTION& Action) override;

  // Null when no form set has a tab.
  PageObject* CurrentPage() const { return FindPage(mCurrentPage); }
  // False when there is no such page.
  bool ShowPage(UINTN PageIndex);
  bool IsExitRequested() const { return mExitRequested; }

  UINTN CurrentPageIndex() const override { return mCurrentPage; }
  void RequestFullRedraw() override { mFullRedraw = true; }
  void CancelEdit() override;
  void SetExitRequest(bool Requested) override { mExitRequested = Requested; }
  // May be called from inside an action, so the object itself is left to its owner.
  void Destroy() override;

 private:
  void BuildPages();
  PageObject* FindPage(UINTN PageIndex) const { return PageIndex < mPages.size() ? mPages[PageIndex].get() : nullptr; }
  EFI_STATUS OfferAction(const ACTION& Action);
  // False when there is nowhere to go back to.
  bool LeavePage();

  void OnKeyHelpRegionClick(const ACTION& Action);
  void OnExitRegionClick(const ACTION& Action);
  void OnPageSelectAction();

  std::vector<std::unique_ptr<PageObject>> mPages;  // by page index; null where the form set is absent
  std::vector<std::unique_ptr<BaseObject>> mBindings;
  UINTN mCurrentPage = 0;
  bool mFullRedraw = true;
  bool mExitRequested = false;
};
