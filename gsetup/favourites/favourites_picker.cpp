// The favourites picker. It is built at each opening, and a form's tree each time that the form is chosen.
#include <algorithm>

#include "engine/support/hii_strings.h"
#include "forms/loader/page_rules.h"
#include "forms/tables/tables.h"
#include "gsetup/advanced/navigation.h"
#include "gsetup/bridge/view.h"
#include "gsetup/bridge/widget_bridge.h"
#include "gsetup/favourites/favourites.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/layouts/favourites_picker_layout.h"
#include "gsetup/questions/question_content.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/core/deferred_update.h"
#include "toolkit/widgets/text_field.h"

namespace {

using Layout = FavoritesPickerLayout;

// Their gotos stay closed in the tree: what these forms show depends on how they were reached.
constexpr UINT16 kClosedFormIds[] = {kUnlistedFormId, 10022, 10023, 10024, 10025, 10027, 10028, 10039, 10074, 10251};

ItemScreen gPicker;
bool gTreeExpanded;

SETUP_CONTROL_RECORD& ControlOf(const ITEM_NODE& Row) {
  return *Row.Definition.Control;
}

// Without the spaces that indent a dependent question on its page.
ITEM_CONTENT GetRowTitle(const ITEM_NODE& Row) {
  std::u16string Prompt = GetQuestionPrompt(ControlOf(Row));
  return TextContent(Prompt.erase(0, Prompt.find_first_not_of(u' ')));
}

void OnRemoveFavoriteKey(ITEM_NODE& Row) {
  if (!RemoveFavorite(ControlOf(Row)))
    return;
  ITEM_NODE& List = *Row.Parent;
  UINTN Index = 0;
  while (List.Children[Index].get() != &Row)
    ++Index;
  RemoveChildNode(List, Row);
  // The nearest row above that takes the focus, else the first below.
  while (Index > 0) {
    if (FocusNode(*List.Children[--Index]))
      return;
  }
  if (!FocusNode(List))
    FocusNode(gPicker[Layout::RecoverDefault]);
}

void OnFavoriteJump(ITEM_NODE& Row, const ItemValue& Request) {
  if (static_cast<TextFieldRequest>(Request.AsNumber()) == TextFieldRequest::Edit)
    JumpToQuestion(ControlOf(Row));
  else
    OnRemoveFavoriteKey(Row);
}

void AddFavoriteRow(SETUP_CONTROL_RECORD& Control) {
  ITEM_NODE& Row = gPicker.Append({.Parent = Layout::FavoritesList,
                                   .Kind = Layout::TextField,
                                   .Key = Layout::FavoriteRow,
                                   .Source = GetRowTitle,
                                   .Handler = OnFavoriteJump});
  Row.Definition.Control = &Control;
}

void RefreshFavoritesList() {
  RemoveChildNodes(gPicker[Layout::FavoritesList]);
  for (SETUP_CONTROL_RECORD* Control : GetFavoriteControls())
    AddFavoriteRow(*Control);
  ApplyDirtyLevels(gPicker[Layout::FavoritesList]);
}

void SendToList(NodeId List, KeyAction Action) {
  if (const ITEM_NODE* Node = gPicker.Find(List))
    Node->WidgetAs<CVerticalListContainer>()->OnKey(Action);
}

void OnFavoriteRow(ITEM_NODE& Row) {
  if (!AddFavorite(ControlOf(Row)))
    return;
  AddFavoriteRow(ControlOf(Row));
  ApplyDirtyLevels(gPicker[Layout::FavoritesList]);
  RunDeferredUpdates();  // the list has its new length only after this
  SendToList(Layout::FavoritesList, KeyAction::ShowLastRow);
  Row.Element->OnFocusGained();  // that led the focus path into the list, though the focus is still here
}

void OnTreeRowFocus(ITEM_NODE& Row, const ItemValue& Gained) {
  if (!Gained.AsNumber())
    return;
  gPicker[Layout::Help].SetText(GetQuestionHelp(ControlOf(Row)));
  ApplyDirtyLevels(gPicker[Layout::Help]);
}

bool IsMainSetPage(const SETUP_PAGE_RECORD& Page) {
  return Page.IsPresent() && GetPageFormSetGuid(Page) == kMainFormSetGuid;
}

// The page whose questions hang below the control's row, if any. Path holds the pages above that row.
const SETUP_PAGE_RECORD* GetBranch(const SETUP_CONTROL_RECORD& Control, const std::vector<UINT16>& Path) {
  const SETUP_PAGE_RECORD* Page = Control.Kind == CONTROL_KIND::Submenu ? GetPageRecord(Control.TargetPage) : nullptr;
  if (!Page || !IsMainSetPage(*Page) || std::count(Path.begin(), Path.end(), Page->PageId) != 0)
    return nullptr;
  return std::count(std::begin(kClosedFormIds), std::end(kClosedFormIds), Page->FormId) == 0 ? Page : nullptr;
}

void AddFormQuestionsToPicker(ITEM_NODE& Parent, const SETUP_PAGE_RECORD& Page, std::vector<UINT16>& Path) {
  Path.push_back(Page.PageId);
  for (SETUP_CONTROL_RECORD* Control : Page.Controls) {
    if (!CanBeFavorite(*Control))
      continue;
    const SETUP_PAGE_RECORD* Branch = GetBranch(*Control, Path);
    ITEM_NODE& Row = gPicker.Append(Parent, {.Kind = Layout::TreeNode,
                                             .Key = Branch ? Layout::BranchRow : Layout::TreeRow,
                                             .Source = GetRowTitle,
                                             .Handler = OnFavoriteRow,
                                             .On = {.Focus = OnTreeRowFocus}});
    Row.Definition.Control = Control;
    if (Branch)
      AddFormQuestionsToPicker(Row, *Branch, Path);
  }
  Path.pop_back();
}

void SetTreeExpanded(bool Expanded) {
  gTreeExpanded = Expanded;
  ITEM_NODE& Button = gPicker[Layout::ExpandAll];
  Button.SetText(Expanded ? STR_COLLAPSE_ALL : STR_EXPAND_ALL);
  Button.SetProperty({PropertyId::IconIdNormal, Expanded ? kImageCollapseAll : kImageExpandAll});
  for (const PropertyId Look : {PropertyId::IconIdHover, PropertyId::IconIdFocused, PropertyId::IconIdHoverFocused})
    Button.SetProperty({Look, Expanded ? kImageCollapseAllActive : kImageExpandAllActive});
  ApplyDirtyLevels(Button);
}

void ExpandPickerForm(const SETUP_PAGE_RECORD& Page) {
  for (const auto& Button : gPicker[Layout::FormList].Children) {
    const bool Chosen = Button->Definition.Data.Argument == Page.PageId;
    Button->SetProperty({PropertyId::TextColour, Chosen ? Theme::kAccent : Theme::kInk});
  }
  gPicker.Remove(Layout::Tree);
  ITEM_NODE& Tree = gPicker.Append({.Id = Layout::Tree, .Parent = Layout::TreeArea, .Kind = Layout::VerticalList});
  std::vector<UINT16> Path;
  AddFormQuestionsToPicker(Tree, Page, Path);
  SetTreeExpanded(false);
  gPicker.Show(Layout::Tree);
}

void OnPickerFormClicked(ITEM_NODE& Button) {
  ExpandPickerForm(*GetPageRecord(Button.Definition.Data.Argument));
}

void AddFormButtons() {
  for (const SETUP_PAGE_RECORD* Page : gPageTable) {
    if (!IsMainSetPage(*Page) || !IsTabPage(*Page) || Page->FormId == kFavoritesFormId)
      continue;
    ITEM_NODE& Button = gPicker.Append({.Parent = Layout::FormList,
                                        .Kind = Layout::Button,
                                        .Key = Layout::FormButton,
                                        .Handler = OnPickerFormClicked,
                                        .Argument = Page->PageId});
    Button.SetText(GetHiiText(Page->HiiHandle, Page->Title));
  }
}

void BuildFavoritesPicker() {
  gPicker.Build<Layout>();
  AddFormButtons();
}

}  // namespace

void OnFavoritesButton() {
  BuildFavoritesPicker();
  RefreshFavoritesList();
  if (const SETUP_PAGE_RECORD* Page = FindPageByFormId(kStartFormId))
    ExpandPickerForm(*Page);
  else
    gPicker.Show();
}

void CloseFavoritesPicker() {
  ShowMainTree();
  if (IsMainSetForm(GetShownPageIndex(), kFavoritesFormId))
    OpenPageByIndex(GetShownPageIndex());
}

void OnPickerScrollUp() {
  SendToList(Layout::Tree, KeyAction::PageUp);
}

void OnPickerScrollDown() {
  SendToList(Layout::Tree, KeyAction::PageDown);
}

void OnExpandAll() {
  ITEM_NODE* Tree = gPicker.Find(Layout::Tree);
  if (!Tree)
    return;
  SetTreeExpanded(!gTreeExpanded);
  ForEachNode(*Tree, [](const ITEM_NODE& Row) {
    if (Row.Kind == Layout::TreeNode && Row.Widget)
      Row.Widget->OnEvent(gTreeExpanded ? EventId::ExpandAll : EventId::CollapseAll);
  });
  RunDeferredUpdates();
  auto& List = *Tree->WidgetAs<CVerticalListContainer>();
  List.ScrollBy(-List.GetContentElement()->GetY());
}

void OnRecoverDefaultFavorites() {
  RecoverDefaultFavorites();
  RefreshFavoritesList();
}

void OnDeleteAllFavorites() {
  DeleteAllFavorites();
  RefreshFavoritesList();
}
