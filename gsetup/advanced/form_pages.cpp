#include "gsetup/advanced/form_pages.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "forms/storage/special_controls.h"
#include "forms/tables/tables.h"
#include "gsetup/advanced/advanced_frame.h"
#include "gsetup/advanced/navigation.h"
#include "gsetup/advanced/setting_rows.h"
#include "gsetup/layouts/advanced_frame_layout.h"
#include "gsetup/layouts/form_page_layout.h"
#include "gsetup/questions/special_controls.h"
#include "toolkit/application.h"

namespace {

using Layout = FormPageLayout;

// Its first form is shown only when the boot flow sends the user there.
constexpr EFI_GUID kBootFlowFormSetGuid = "80E1202E-2697-4264-9CC9-80762C3E5863"_guid;

ITEM_NODE& GetRowList(ITEM_NODE& PageNode) {
  return *PageNode.Children.front();
}

bool IsRepeated(const SETUP_CONTROL_RECORD* Control) {
  return GetConditionVariable(*Control) == kRepeatedControl;
}

// A page that was built before the goto to it had no parent yet, and so lacks its back row.
bool RowsMayHaveChanged(ITEM_NODE& List, const SETUP_PAGE_RECORD& Page) {
  return IsMainSetForm(Page.PageId, kFavoritesFormId) ||
         std::any_of(Page.Controls.begin(), Page.Controls.end(), IsRepeated) ||
         IsSubPage(Page) != (FindNodeByKey(List, Layout::BackRow) != nullptr);
}

void AddBackRow(ITEM_NODE& List, const SETUP_PAGE_RECORD& Page) {
  ITEM_NODE& Row = AppendChildNode(List, {.Kind = Layout::SettingRow, .Key = Layout::BackRow}, Layout::kStyle);
  AppendChildNode(
      Row,
      {.Kind = Layout::Button,
       .Key = Layout::BackButton,
       .Source = [](const ITEM_NODE& Node) { return TextContent(GetPagePath(Node.Definition.Data.Argument)); },
       .Handler = OnKeyEscape,
       .Argument = Page.PageId},
      Layout::kStyle);
}

// What one row is made of: a control of the page, or a copy of a repeated one tailored to one entry.
struct ROW_SOURCE {
  SETUP_CONTROL_RECORD* Control;
  std::unique_ptr<SETUP_CONTROL_RECORD> Copy = nullptr;
  UINT16 Number = 0;
};

// Expanding the repeated controls asks the engine afresh.
std::vector<ROW_SOURCE> GetRowSources(const SETUP_PAGE_RECORD& Page) {
  std::vector<ROW_SOURCE> Sources;
  const bool IsFavorites = IsMainSetForm(Page.PageId, kFavoritesFormId);
  for (SETUP_CONTROL_RECORD* Control : IsFavorites ? GetFavoriteControls() : Page.Controls) {
    if (!IsRepeated(Control)) {
      Sources.push_back({Control});
      continue;
    }
    for (CONTROL_COPY& Copy : ExpandRepeatedControl(*Control))
      Sources.push_back({Copy.Control.get(), std::move(Copy.Control), Copy.Number});
  }
  return Sources;
}

void AddRows(ITEM_NODE& List, const SETUP_PAGE_RECORD& Page, std::vector<ROW_SOURCE> Sources) {
  if (IsSubPage(Page))
    AddBackRow(List, Page);
  for (ROW_SOURCE& Source : Sources) {
    ITEM_NODE* Row = AddSettingRow(List, *Source.Control, Source.Number);
    if (Row && Source.Copy)
      Row->Definition.ControlCopy = std::move(Source.Copy);
  }
}

// Whether the rows on show are the ones that the sources make: a copy's row matches a copy alike in every part.
bool ShowsRowsOf(const ITEM_NODE& List, const SETUP_PAGE_RECORD& Page, const std::vector<ROW_SOURCE>& Sources) {
  auto Row = List.Children.begin();
  const bool HasBackRow = Row != List.Children.end() && (*Row)->Key == Layout::BackRow;
  if (HasBackRow != IsSubPage(Page))
    return false;
  if (HasBackRow)
    ++Row;
  for (const ROW_SOURCE& Source : Sources) {
    if (!HasSettingRow(*Source.Control))
      continue;
    if (Row == List.Children.end())
      return false;
    const ITEM_DEFINITION& Shown = (*Row++)->Definition;
    if (Source.Copy ? !Shown.ControlCopy || !IsSameCopy(*Shown.ControlCopy, *Source.Copy)
                    : Shown.ControlCopy || Shown.Control != Source.Control)
      return false;
  }
  return Row == List.Children.end();
}

// The focus on the shown page when its form set was replaced, for the page node that is built in its place.
struct KEPT_FOCUS {
  UINTN PageIndex = kNoPage;
  UINTN Position = 0;
  UINT16 QuestionId = 0;
};
KEPT_FOCUS gKeptFocus;

KEPT_FOCUS FocusOf(ITEM_NODE& PageNode) {
  ITEM_NODE& List = GetRowList(PageNode);
  const ITEM_NODE* Row = PageNode.LastFocus;
  while (Row && Row->Parent != &List)
    Row = Row->Parent;
  const auto Found =
      std::find_if(List.Children.begin(), List.Children.end(), [&](const auto& Each) { return Each.get() == Row; });
  if (Found == List.Children.end())
    return {};
  const SETUP_CONTROL_RECORD* Control = (*Found)->Definition.Control;
  return {PageNode.Definition.Data.Argument, static_cast<UINTN>(Found - List.Children.begin()),
          Control ? Control->QuestionId : UINT16{0}};
}

}  // namespace

bool IsPageShowable(const SETUP_PAGE_RECORD& Page) {
  if (!Page.IsPresent() || IsMainSetForm(Page.PageId, kMainFormId) || IsMainSetForm(Page.PageId, kUnlistedFormId))
    return false;
  return Page.FormId != 1 || GetPageFormSetGuid(Page) != kBootFlowFormSetGuid || gStartPageIndex != 0;
}

ITEM_NODE* FindPageNodeByIndex(UINTN PageIndex) {
  if (const ITEM_NODE* Area = gAdvancedFrame.Find(AdvancedFrameLayout::PageArea)) {
    for (const auto& Page : Area->Children) {
      if (Page->Definition.Data.Argument == PageIndex)
        return Page.get();
    }
  }
  return nullptr;
}

void BuildFormPageRows(UINTN FirstPage, UINTN EndPage) {
  ITEM_NODE* Area = gAdvancedFrame.Find(AdvancedFrameLayout::PageArea);
  for (UINTN Index = FirstPage; Area && Index < EndPage; ++Index) {
    const SETUP_PAGE_RECORD* Page = GetPageRecord(Index);
    if (!Page || !IsPageShowable(*Page) || FindPageNodeByIndex(Index))
      continue;
    ITEM_NODE& Node =
        AppendChildNode(*Area, {.Kind = Layout::Page, .Key = Layout::FormPage, .Argument = Index}, Layout::kStyle);
    Node.SetState(ItemState::Hidden);
    AddRows(AppendChildNode(Node, {.Kind = Layout::VerticalList, .Key = Layout::RowList}, Layout::kStyle), *Page,
            GetRowSources(*Page));
  }
}

void RebuildPageItems(ITEM_NODE& PageNode) {
  const SETUP_PAGE_RECORD& Page = *GetPageRecord(PageNode.Definition.Data.Argument);
  ITEM_NODE& List = GetRowList(PageNode);
  if (!RowsMayHaveChanged(List, Page))
    return;
  // Rows that come out the same keep their widgets, which spares the page a rebuild on every visit.
  std::vector<ROW_SOURCE> Sources = GetRowSources(Page);
  if (ShowsRowsOf(List, Page, Sources))
    return;

  // The focus keeps its place in the list.
  const auto Focused = std::find_if(List.Children.begin(), List.Children.end(),
                                    [&](const auto& Row) { return Row.get() == PageNode.LastFocus; });
  const UINTN Position = Focused == List.Children.end() ? 0 : Focused - List.Children.begin();
  RemoveChildNodes(List);
  AddRows(List, Page, std::move(Sources));
  if (!List.Children.empty())
    PageNode.LastFocus = List.Children[std::min(Position, List.Children.size() - 1)].get();
}

ITEM_NODE* FindQuestionRow(ITEM_NODE& PageNode, const SETUP_CONTROL_RECORD& Control) {
  return FindNode(PageNode, [&](const ITEM_NODE& Node) {
    const SETUP_CONTROL_RECORD* Other = Node.Definition.Control;
    return Other && Other->PageIndex == Control.PageIndex && Other->FirstIdentity == Control.FirstIdentity &&
           Other->SecondIdentity == Control.SecondIdentity;
  });
}

void RetirePageNode(const SETUP_PAGE_RECORD& Page) {
  ITEM_NODE* Node = FindPageNodeByIndex(Page.PageId);
  if (!Node)
    return;
  if (Node == GetCurrentPageNode())
    gKeptFocus = FocusOf(*Node);
  RemoveChildNode(*Node->Parent, *Node);
}

void RestoreKeptFocus(ITEM_NODE& PageNode) {
  if (std::exchange(gKeptFocus.PageIndex, kNoPage) != PageNode.Definition.Data.Argument)
    return;
  ITEM_NODE& List = GetRowList(PageNode);
  if (List.Children.empty())
    return;
  // The same question, else the row in the same place.
  const auto Same = std::find_if(List.Children.begin(), List.Children.end(), [](const auto& Row) {
    return gKeptFocus.QuestionId != 0 && Row->Definition.Control &&
           Row->Definition.Control->QuestionId == gKeptFocus.QuestionId;
  });
  PageNode.LastFocus = Same != List.Children.end()
                           ? Same->get()
                           : List.Children[std::min(gKeptFocus.Position, List.Children.size() - 1)].get();
}

// The count of dynamic pages is published only after this call, so the rows follow at the end of the loop's pass.
void SyncItemsWithEngineControls() {
  gPendingPageSwitch = gAdvancedFrame.Root() != nullptr;
}
