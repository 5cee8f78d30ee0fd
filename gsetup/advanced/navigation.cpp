#include "gsetup/advanced/navigation.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/support/hii_strings.h"
#include "forms/loader/page_rules.h"
#include "forms/tables/tables.h"
#include "gsetup/actions/actions.h"
#include "gsetup/advanced/advanced_frame.h"
#include "gsetup/advanced/form_pages.h"
#include "gsetup/bridge/view.h"
#include "gsetup/bridge/widget_bridge.h"
#include "gsetup/layouts/advanced_frame_layout.h"
#include "gsetup/questions/device_names.h"
#include "gsetup/readouts/board_readouts.h"
#include "toolkit/containers/page_container.h"

namespace {

using Frame = AdvancedFrameLayout;

struct TAB_ITEM_DATA {
  WeakNode Node;
  UINT16 Page;
  UINT16 LastOpened;  // the tab goes back to the page last opened beneath it
};

std::vector<TAB_ITEM_DATA> gTabs;
WeakNode gCurrentPage;
WeakNode gPreviousPage;
UINT16 gCurrentPageIndex;

// Outlives a run, so that setup reopens where it was left.
UINT16 gCurrentFormId = kStartFormId;

// While the My Favorite tab is the current one: its page and the pages opened from there. Going back retraces it.
std::vector<UINT16> gFavoritesTrail;

// From the tab's page down to this one. Gotos can make pages each other's parents, so the climb is bounded.
std::vector<UINT16> GetAncestry(UINTN PageIndex) {
  std::vector<UINT16> Pages;
  const SETUP_PAGE_RECORD* Page = GetPageRecord(PageIndex);
  while (Page && std::find(Pages.begin(), Pages.end(), Page->PageId) == Pages.end()) {
    Pages.insert(Pages.begin(), Page->PageId);
    Page = IsSubPage(*Page) ? GetPageRecord(Page->ParentPage) : nullptr;
  }
  return Pages;
}

std::vector<UINT16> GetWayTo(UINTN PageIndex) {
  return gFavoritesTrail.empty() ? GetAncestry(PageIndex) : gFavoritesTrail;
}

void FollowFavoritesTrail(UINT16 PageIndex) {
  if (gFavoritesTrail.empty() && !IsMainSetForm(PageIndex, kFavoritesFormId))
    return;
  gFavoritesTrail.erase(std::find(gFavoritesTrail.begin(), gFavoritesTrail.end(), PageIndex), gFavoritesTrail.end());
  gFavoritesTrail.push_back(PageIndex);
}

// Passing the focus through the tab is what highlights it and makes Left and Right start from it.
void MarkCurrentTab(UINT16 PageIndex) {
  const UINT16 TopPage = GetWayTo(PageIndex).front();
  for (TAB_ITEM_DATA& Tab : gTabs) {
    if (Tab.Page != TopPage)
      continue;
    if (gFavoritesTrail.empty())
      Tab.LastOpened = PageIndex;
    FocusNode(*Tab.Node);
  }
}

CPageContainer* ContainerOf(const ITEM_NODE* Page) {
  return Page ? Page->WidgetAs<CPageContainer>() : nullptr;
}

void FinishPageSlides() {
  for (CPageContainer* Page : {ContainerOf(gPreviousPage), ContainerOf(gCurrentPage)}) {
    if (Page)
      Page->FinishSlide();
  }
}

enum class PageSwitch { Cut, Slide };

// Before the widgets take the pages' new states: the page that leaves then stays in view without a break, and the
// one that comes shows first where its slide starts, so that the frame which starts the switch draws only what moved.
void StartPageSlides() {
  if (CPageContainer* Leaving = ContainerOf(gPreviousPage))
    Leaving->StartFadeAnimation();
  if (CPageContainer* Coming = ContainerOf(gCurrentPage))
    Coming->StartSlideAnimation();
}

ITEM_NODE* EnsurePageNode(UINTN PageIndex) {
  if (!FindPageNodeByIndex(PageIndex))
    BuildFormPageRows(PageIndex, PageIndex + 1);
  return FindPageNodeByIndex(PageIndex);
}

// A page that cannot be built leaves the current one in place.
bool OpenPage(UINTN PageIndex, PageSwitch Switch = PageSwitch::Cut) {
  const bool IsNew = !FindPageNodeByIndex(PageIndex);
  const WeakNode Page = EnsurePageNode(PageIndex);
  if (!Page)
    return false;

  const bool Slides = Switch == PageSwitch::Slide && PageIndex != gCurrentPageIndex && GetSetupFlag();
  FinishPageSlides();
  if (Page != gCurrentPage) {
    gPreviousPage = gCurrentPage;
    if (gPreviousPage)
      gPreviousPage->SetState(ItemState::Hidden);
  }
  gCurrentPage = Page;
  gCurrentPageIndex = PageIndex;
  if (const SETUP_PAGE_RECORD& Record = *GetPageRecord(PageIndex); GetPageFormSetGuid(Record) == kMainFormSetGuid)
    gCurrentFormId = Record.FormId;
  FollowFavoritesTrail(PageIndex);
  MarkCurrentTab(PageIndex);
  if (!Page)
    return false;

  RestoreKeptFocus(*Page);
  if (!IsNew)
    RebuildPageItems(*Page);
  if (Slides) {
    ApplyDirtyLevels(*Page);  // a page seen for the first time gets its own widget, still hidden
    StartPageSlides();
  }
  Page->SetState(ItemState::Normal);
  MarkNodeValueChanged(*Page);
  ApplyDirtyLevels(*Page->Parent);
  if (gAdvancedFrame.IsShown())
    FocusNode(*Page);
  else
    gAdvancedFrame.Root()->LastFocus = Page;
  return true;
}

void OnMenuTab(ITEM_NODE& Node) {
  const TAB_ITEM_DATA Tab = gTabs[Node.Definition.Data.Argument];
  gFavoritesTrail.clear();
  if (!OpenPage(Tab.LastOpened, PageSwitch::Slide))
    OpenPage(Tab.Page, PageSwitch::Slide);
}

std::u16string GetPageTitle(UINTN PageIndex) {
  const SETUP_PAGE_RECORD* Page = GetPageRecord(PageIndex);
  return Page && Page->IsPresent() ? GetHiiText(Page->HiiHandle, Page->Title) : std::u16string();
}

ITEM_CONTENT GetTabTitle(const ITEM_NODE& Node) {
  return TextContent(GetPageTitle(gTabs[Node.Definition.Data.Argument].Page));
}

}  // namespace

SETUP_PAGE_RECORD* FindPageByFormId(UINT16 FormId) {
  return FindPageByForm(kMainFormSetGuid, FormId);
}

bool IsMainSetForm(UINTN PageIndex, UINT16 FormId) {
  const SETUP_PAGE_RECORD* Page = GetPageRecord(PageIndex);
  return Page && Page->FormId == FormId && GetPageFormSetGuid(*Page) == kMainFormSetGuid;
}

bool IsSubPage(const SETUP_PAGE_RECORD& Page) {
  return Page.ParentPage != 0 && !IsMainSetForm(Page.ParentPage, kMainFormId);
}

bool IsTabPage(const SETUP_PAGE_RECORD& Page) {
  return IsPageShowable(Page) && !IsSubPage(Page) && !Page.Has(kPageHidden);
}

void BuildMenuTabs() {
  gTabs.clear();
  gFavoritesTrail.clear();
  gCurrentPageIndex = 0;
  for (const SETUP_PAGE_RECORD* Page : gPageTable) {
    if (!IsTabPage(*Page))
      continue;
    ITEM_NODE& Node = gAdvancedFrame.Append({.Parent = Frame::TabStrip,
                                             .Kind = Frame::Button,
                                             .Key = Frame::Tab,
                                             .Source = GetTabTitle,
                                             .Handler = OnMenuTab,
                                             .Argument = gTabs.size()});
    gTabs.push_back({&Node, Page->PageId, Page->PageId});
  }
}

void OpenStartPage() {
  if (gCurrentPage && OpenPage(gCurrentPageIndex))
    return;
  if (gStartPageIndex != 0 && OpenPage(gStartPageIndex))
    return;
  if (const SETUP_PAGE_RECORD* Page = FindPageByFormId(gCurrentFormId); Page && OpenPage(Page->PageId))
    return;
  if (!gTabs.empty())
    OpenPage(gTabs.front().Page);
}

void OpenPageByIndex(UINTN PageIndex) {
  OpenPage(PageIndex);
}

UINTN GetShownPageIndex() {
  return gCurrentPageIndex;
}

ITEM_NODE* GetCurrentPageNode() {
  return gCurrentPage;
}

void JumpToQuestion(const SETUP_CONTROL_RECORD& Control) {
  gFavoritesTrail.clear();
  gAdvancedFrame.ShowAsMain();
  if (!OpenPage(Control.PageIndex))
    return;
  if (ITEM_NODE* Row = FindQuestionRow(*gCurrentPage, Control))
    FocusNode(*Row);
}

void OnKeyEscape() {
  if (!gAdvancedFrame.Root())
    return;
  // The nearest page above that is still there.
  const std::vector<UINT16> Way = GetWayTo(gCurrentPageIndex);
  for (UINTN Depth = Way.size(); Depth > 1; --Depth) {
    if (OpenPage(Way[Depth - 2]))
      return;
  }
  AskLeaveSetupPages();
}

std::u16string GetPagePath(UINTN PageIndex) {
  std::u16string Path;
  EFI_HII_HANDLE Previous = nullptr;
  for (const UINT16 Page : GetWayTo(PageIndex)) {
    const SETUP_PAGE_RECORD* Record = GetPageRecord(Page);
    std::u16string Title = UpperCaseMacAddresses(GetPageTitle(Page));
    // Where the way enters a form set that is there for each of several devices, it says which device.
    if (Record && Record->HiiHandle != Previous)
      Title = NameDevice(std::move(Title), Record->HiiHandle);
    Previous = Record ? Record->HiiHandle : nullptr;
    Path += (Path.empty() ? u"" : u" \\ ") + Title;
  }
  return Path;
}
