// Moving among the advanced mode's form pages: tabs, gotos, back rows and the trail from the My Favorite page.
// OpenPageByIndex is declared in forms/setup_view.h.
#pragma once

#include "forms/setup_view.h"
#include "gsetup/items/item_node.h"

// Forms of the board's main form set with a fixed role.
constexpr UINT16 kMainFormId = 10001;  // holds only the gotos to the tabs
constexpr UINT16 kFavoritesFormId = 10003;
constexpr UINT16 kStartFormId = 10004;
constexpr UINT16 kUnlistedFormId = 10005;  // is never shown

// The main form set's page with that form id, or null.
SETUP_PAGE_RECORD* FindPageByFormId(UINT16 FormId);

bool IsMainSetForm(UINTN PageIndex, UINT16 FormId);

// Whether the page has a tab of its own.
bool IsTabPage(const SETUP_PAGE_RECORD& Page);

// Whether the page lies below another, and so has a back row.
bool IsSubPage(const SETUP_PAGE_RECORD& Page);

// Starts a run: fills the tab strip and forgets the pages of the last one.
void BuildMenuTabs();

// Opens the page that was current, else the start page, else the first tab's.
void OpenStartPage();

// Null until a page has been opened.
ITEM_NODE* GetCurrentPageNode();

// Leaves the My Favorite trail, opens a question's page under its own tab and focuses the question.
void JumpToQuestion(const SETUP_CONTROL_RECORD& Control);

// Opens the page above the current one. On a tab's own page it asks whether to leave setup.
void OnKeyEscape();

// The back row's text: the titles from the tab down to the page, separated by backslashes.
std::u16string GetPagePath(UINTN PageIndex);
