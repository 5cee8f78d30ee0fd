#include "forms/text/pages/controls/tab_strip_control.h"

#include <algorithm>

#include "engine/hooks/page_rules.h"
#include "engine/text_screen/console_text.h"
#include "forms/tables/tables.h"
#include "forms/text/objects/text_parts.h"

namespace {

// For the marks that say that there are more tabs.
constexpr UINTN kMarkColumns = 2;

bool IsTab(const SETUP_PAGE_RECORD& Page) {
  return Page.IsPresent() && Page.PageId != 0 && Page.ParentPage == 0 && !Page.Has(kPageHidden);
}

UINTN FindTopLevelPage(UINTN PageIndex) {
  // Forms may name each other as parents.
  for (UINTN Depth = 0; Depth < gPageTable.size(); ++Depth) {
    const SETUP_PAGE_RECORD* Page = GetPageRecord(PageIndex);
    if (Page == nullptr || Page->ParentPage == 0)
      break;
    PageIndex = Page->ParentPage;
  }
  return PageIndex;
}

}  // namespace

std::vector<UINT16> ListTabPages() {
  std::vector<UINT16> Tabs;
  const auto AddTabs = [&](const PAGE_RULE* Rule) {
    for (const SETUP_PAGE_RECORD* Page : gPageTable) {
      if (IsTab(*Page) && (!Rule || (Page->FormId == Rule->FormId && GetPageFormSetGuid(*Page) == Rule->FormSet)))
        Tabs.push_back(Page->PageId);
    }
  };
  for (const PAGE_RULE& Rule : gStartPages)
    AddTabs(&Rule);
  if (gStartPages.empty())
    AddTabs(nullptr);
  return Tabs;
}

TabStripControl::TabStripControl(const SETUP_CONTROL_RECORD& Record) : PageControl(Record), mTabs(ListTabPages()) {
  const UINTN TopLevel = FindTopLevelPage(Record.PageIndex);
  mFixed = TopLevel != Record.PageIndex;
  if (const auto Tab = std::find(mTabs.begin(), mTabs.end(), TopLevel); Tab != mTabs.end())
    mCurrent = Tab - mTabs.begin();
  SetAttributes(mColours.PopupForeground, mColours.PopupBackground);
}

std::u16string TabStripControl::TabText(UINTN Tab) const {
  const SETUP_PAGE_RECORD* Page = GetPageRecord(mTabs[Tab]);
  const std::u16string Title = Page != nullptr ? GetConsoleText(Page->HiiHandle, Page->Title) : u"";
  return u' ' + ShortenText(Title, Less(mRect.Width, kMarkColumns + 2)) + u' ';
}

void TabStripControl::Paint() {
  BlankTextRect(mRect, Attribute());

  // The tabs are split into screens, of which the current tab's is shown.
  UINTN First = 0;
  UINTN End = 0;
  for (UINTN Used = 0; End < mTabs.size(); ++End) {
    const UINTN Cells = MeasureText(TabText(End));
    Used += Cells;
    if (Used <= Less(mRect.Width, kMarkColumns))
      continue;
    if (End > mCurrent)
      break;
    First = End;
    Used = Cells;
  }

  for (UINTN Tab = First, Column = mRect.Column + 1; Tab < End; ++Tab) {
    const std::u16string Text = TabText(Tab);
    if (Tab == mCurrent)
      WriteTextAt(Column, mRect.Row, Text, mColours.SecondaryForeground | mColours.SecondaryBackground);
    else if (!mFixed)
      WriteTextAt(Column, mRect.Row, Text, Attribute());
    Column += MeasureText(Text);
  }
  if (First > 0 && !mFixed)
    WriteTextAt(mRect.Column, mRect.Row, u"◄", Attribute());
  if (End < mTabs.size() && !mFixed)
    WriteTextAt(mRect.LastColumn(), mRect.Row, u"►", Attribute());
}

EFI_STATUS TabStripControl::HandleInput(const ACTION& Action) {
  const KeyAction Code = Action.KeyCode();
  if ((Code != KeyAction::Left && Code != KeyAction::Right) || IsModalPage(mRecord.PageIndex))
    return EFI_UNSUPPORTED;
  if (!mFixed && !mTabs.empty())
    SelectTab((mCurrent + (Code == KeyAction::Right ? 1 : mTabs.size() - 1)) % mTabs.size());
  return EFI_SUCCESS;
}
