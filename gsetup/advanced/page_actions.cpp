// What drivers and the toolkit's main loop may ask of the current page.
#include "forms/browser/callbacks.h"
#include "forms/browser/page_walks.h"
#include "forms/tables/tables.h"
#include "gsetup/actions/actions.h"
#include "gsetup/advanced/advanced_frame.h"
#include "gsetup/advanced/navigation.h"
#include "gsetup/bridge/view.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/session/console_hand_over.h"
#include "string_ids.h"
#include "toolkit/application.h"
#include "toolkit/input/input_manager.h"
#include "toolkit/render/invalidation.h"
#include "toolkit/render/screen_watch.h"

namespace {

constexpr UINT64 kScreenNotWatched = ~UINT64{0};

bool SubmitCurrentPage() {
  if (!EFI_ERROR(WritePageQuestions(GetShownPageIndex())))
    return true;
  MessageBoxIds(STR_ERROR, STR_FORM_NOT_SAVED);
  return false;
}

void DiscardCurrentPage() {
  gDiscardRequested = true;
  ReloadPageQuestions(GetShownPageIndex());
}

}  // namespace

EFI_STATUS DispatchPageAction(UINTN ActionRequest) {
  // Drivers are also called while the forms load, when there is nothing to act on.
  if (!gAdvancedFrame.Root())
    return EFI_SUCCESS;
  switch (ActionRequest) {
    case EFI_BROWSER_ACTION_REQUEST_RESET: AskResetWithoutSaving(); break;
    case EFI_BROWSER_ACTION_REQUEST_SUBMIT: AskSaveAndExit(); break;
    case EFI_BROWSER_ACTION_REQUEST_EXIT: AskExitWithoutSaving(); break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT:
      if (SubmitCurrentPage())
        OnKeyEscape();
      break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT:
      DiscardCurrentPage();
      OnKeyEscape();
      break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_APPLY: SubmitCurrentPage(); break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD: DiscardCurrentPage(); break;
    default: break;
  }
  return EFI_SUCCESS;
}

// Without a frame there is nothing of ours to show again. While the whole frame waits to be composed, as it does while
// the forms load, whatever a driver draws is painted over anyway, unless a composition comes before the call ends.
UINT64 BeginDriverCall() {
  const CInvalidationManager& Manager = GetInvalidationManager();
  return !Manager.GetRoot() || Manager.IsScreenDirty() ? kScreenNotWatched
                                                       : BeginScreenWatch(GiveTheDisplayToTheConsole);
}

// A driver that drew had the screen, and what the user did meanwhile was meant for that driver's screen.
void EndDriverCall(UINT64 Began) {
  CInvalidationManager& Manager = GetInvalidationManager();
  GiveTheDisplayBackToSetup();
  if (Began == kScreenNotWatched ? !Manager.IsScreenDirty() : EndScreenWatch(Began)) {
    Manager.InvalidateScreen();
    GetInputManager().HoldForReading();
  }
}

// The language or the form sets have changed.
void ShowPendingPage() {
  if (!gAdvancedFrame.Root())
    return;
  // A page that went with its form set gives way to the one above it.
  UINTN Page = GetShownPageIndex();
  for (UINTN Climbs = gPageTable.size(); Climbs > 0 && GetPageRecord(Page) && !GetPageRecord(Page)->IsPresent();
       --Climbs)
    Page = GetPageRecord(Page)->ParentPage;
  OpenPageByIndex(Page);
  if (!GetCurrentPageNode())
    OpenStartPage();
  RefreshMainPanes();
}
