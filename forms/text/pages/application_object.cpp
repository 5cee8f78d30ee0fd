#include "forms/text/pages/application_object.h"

#include "engine/hooks/hooks.h"
#include "engine/text_screen/text_output.h"
#include "engine/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "forms/browser/page_history.h"
#include "forms/expression/conditions.h"
#include "forms/loader/package_changes.h"
#include "forms/tables/tables.h"
#include "forms/text/pages/controls/tab_strip_control.h"
#include "platform/protocols/post_screen.h"
#include "string_ids.h"

namespace {

// The lines of STR_TEXT_KEY_HELP that can be clicked.
enum class KEY_HELP_ROW : UINTN { GeneralHelp = 4, PreviousValues, OptimizedDefaults, SaveAndExit, Exit };

constexpr MESSAGE_RECORD kDefaultsQuestion = {STR_LOAD_OPTIMIZED_DEFAULTS, STR_LOAD_OPTIMIZED_DEFAULTS_QUESTION};
constexpr MESSAGE_RECORD kSaveQuestion = {STR_SAVE_AND_EXIT, STR_SAVE_AND_EXIT_QUESTION};
constexpr UINT8 kLeftAlignedOk = static_cast<UINT8>(TEXT_ALIGNMENT::Left) << 4 | kMessageBoxOk;

}  // namespace

ApplicationObject::ApplicationObject(std::span<const HOT_KEY_ENTRY> HotKeys) {
  gTextApplication = this;
  BuildPages();
  for (const HOT_KEY_ENTRY& Entry : HotKeys)
    mBindings.push_back(std::make_unique<HotKeyObject>(Entry));
  mBindings.push_back(std::make_unique<MouseRegionObject>(*this, GetScreenMetrics().Frame(FRAME_KIND::KeyHelp).Rect,
                                                          &ApplicationObject::OnKeyHelpRegionClick));
  mBindings.push_back(std::make_unique<MouseRegionObject>(*this, TEXT_RECT{0, 0, gTextColumns, gTextRows},
                                                          &ApplicationObject::OnExitRegionClick));
}

void ApplicationObject::Destroy() {
  mExitRequested = true;
  if (gTextApplication == this)
    gTextApplication = nullptr;
}

void ApplicationObject::BuildPages() {
  const PageControl* Focused = CurrentPage() != nullptr ? CurrentPage()->MainFrame().FocusedControl() : nullptr;
  const UINT16 FocusedQuestion = Focused != nullptr ? Focused->Record().QuestionId : 0;
  mPages.clear();
  for (const SETUP_PAGE_RECORD* Page : gPageTable)
    mPages.push_back(Page->IsPresent() ? std::make_unique<PageObject>(Page->PageId) : nullptr);

  if (CurrentPage() != nullptr) {
    CurrentPage()->MainFrame().FocusQuestion(FocusedQuestion);
  } else if (const std::vector<UINT16> Tabs = ListTabPages(); !Tabs.empty()) {
    ResetPageHistory();
    ShowPage(Tabs.front());
  }
}

bool ApplicationObject::ShowPage(UINTN PageIndex) {
  if (FindPage(PageIndex) == nullptr)
    return false;
  CancelEdit();
  RecordPageHistory(std::exchange(mCurrentPage, PageIndex), PageIndex);
  return true;
}

void ApplicationObject::CancelEdit() {
  if (PageObject* Page = CurrentPage(); Page != nullptr && Page->MainFrame().HasActiveEdit())
    Page->MainFrame().FocusedControl()->CancelEdit();
}

EFI_STATUS ApplicationObject::Draw() {
  if (std::exchange(mFullRedraw, false)) {
    ForgetShadowScreen();
    MarkAllRowsDirty();
  }
  return CurrentPage() != nullptr ? CurrentPage()->Draw() : EFI_NOT_FOUND;
}

bool ApplicationObject::LeavePage() {
  const SETUP_PAGE_RECORD* Page = GetPageRecord(mCurrentPage);
  if (Page == nullptr || Page->ParentPage == mCurrentPage)
    return false;
  if (Page->ParentPage != 0) {
    if (CheckPageInconsistency(*Page))
      return true;
    CurrentPage()->MainFrame().FocusFirst();
  }
  return ShowPage(GetPreviousPageFromHistory(mCurrentPage).value_or(Page->ParentPage));
}

EFI_STATUS ApplicationObject::OfferAction(const ACTION& Action) {
  if (!EFI_ERROR(CurrentPage()->HandleAction(Action)))
    return EFI_SUCCESS;
  // Only its own controls lead out of a modal page.
  if (IsModalPage(mCurrentPage))
    return EFI_UNSUPPORTED;
  if (Action.Code() == KeyAction::Escape && LeavePage())
    return EFI_SUCCESS;
  for (const auto& Binding : mBindings) {
    if (!EFI_ERROR(Binding->HandleAction(Action)))
      return EFI_SUCCESS;
  }
  return Action.IsEmptyKey() ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS ApplicationObject::HandleAction(const ACTION& Action) {
  const EFI_STATUS Status = CurrentPage() != nullptr ? OfferAction(Action) : EFI_UNSUPPORTED;
  // Here no control is running, so the pages can be replaced.
  if (IsPackageChangePending() && (CurrentPage() == nullptr || !CurrentPage()->MainFrame().HasActiveEdit())) {
    ProcessPackageNotifications();
    BuildPages();
  }
  return Status;
}

void ApplicationObject::OnKeyHelpRegionClick(const ACTION& Action) {
  if (Action.Code() != KeyAction::Enter && Action.Code() != KeyAction::PointerOther)
    return;
  switch (static_cast<KEY_HELP_ROW>(Action.Click.Row - GetScreenMetrics().Frame(FRAME_KIND::KeyHelp).Rect.Row)) {
    case KEY_HELP_ROW::GeneralHelp:
      ShowMessageBoxModal({STR_GENERAL_HELP, STR_GENERAL_HELP_TEXT}, kLeftAlignedOk);
      break;
    case KEY_HELP_ROW::PreviousValues: LoadPreviousValues(true); break;
    case KEY_HELP_ROW::OptimizedDefaults: RunLoadDefaultsActionHook(gStdDefaults, &kDefaultsQuestion); break;
    case KEY_HELP_ROW::SaveAndExit:
      if (SaveChanges(&kSaveQuestion))
        gExitRequested = mExitRequested = true;
      break;
    case KEY_HELP_ROW::Exit: OnPageSelectAction(); break;
  }
}

void ApplicationObject::OnExitRegionClick(const ACTION& Action) {
  if (Action.Click.Event == MOUSE_EVENT::RightClick)
    mExitRequested = ExitWithoutSaving();
}

void ApplicationObject::OnPageSelectAction() {
  if (const SETUP_PAGE_RECORD* Page = GetPageRecord(mCurrentPage); Page != nullptr && Page->ParentPage != 0)
    LeavePage();
  else
    mExitRequested = ExitWithoutSaving();
}
