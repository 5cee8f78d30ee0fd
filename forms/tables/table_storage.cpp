#include "forms/tables/table_storage.h"

#include <algorithm>
#include <memory>

#include "forms/ifr/opcodes.h"
#include "forms/tables/tables.h"

namespace {

// Sorts so that the candidates for one id stand together, in page order.
struct LOOKUP_KEY {
  UINTN HiiHandle;
  bool IsRule;
  UINT16 Id;
  UINTN PageIndex;
  UINTN Position;

  auto operator<=>(const LOOKUP_KEY&) const = default;  // NOLINT(modernize-use-nullptr): the compiler's own 0
};

std::vector<std::unique_ptr<SETUP_PAGE_RECORD>> gPages;
std::vector<std::unique_ptr<SETUP_CONTROL_RECORD>> gControls;
std::vector<SETUP_CONTROL_RECORD*> gReleasedControls;

// Every condition looks up a question, so a search through the pages would make showing a form set quadratic.
std::vector<LOOKUP_KEY> gLookup;
bool gLookupIsCurrent = false;

void RebuildLookup() {
  gLookup.clear();
  for (const SETUP_PAGE_RECORD* Page : gPageTable) {
    for (UINTN Position = 0; Page->IsPresent() && Position < Page->Controls.size(); ++Position) {
      const SETUP_CONTROL_RECORD& Control = *Page->Controls[Position];
      const bool IsRule = Control.Kind == CONTROL_KIND::Rule;
      if (IsRule || IsQuestionOpcode(Control.Opcode))
        gLookup.push_back(
            {reinterpret_cast<UINTN>(Page->HiiHandle), IsRule, Control.QuestionId, Page->PageId, Position});
    }
  }
  std::sort(gLookup.begin(), gLookup.end());
  gLookupIsCurrent = true;
}

// The first match among the pages from `FirstPage` to `LastPage` that belong to the form set of `Page`.
SETUP_CONTROL_RECORD* LookUp(const SETUP_PAGE_RECORD& Page, bool IsRule, UINT16 Id, UINTN FirstPage, UINTN LastPage) {
  if (!gLookupIsCurrent)
    RebuildLookup();
  const LOOKUP_KEY First{reinterpret_cast<UINTN>(Page.HiiHandle), IsRule, Id, FirstPage, 0};
  const LOOKUP_KEY End{First.HiiHandle, IsRule, Id, LastPage + 1, 0};
  const auto Found = std::lower_bound(gLookup.begin(), gLookup.end(), First);
  return Found != gLookup.end() && *Found < End ? GetPageControlRecord(Found->PageIndex, Found->Position) : nullptr;
}

}  // namespace

SETUP_PAGE_RECORD& AddPageRecord() {
  SETUP_PAGE_RECORD& Page = *gPages.emplace_back(std::make_unique<SETUP_PAGE_RECORD>());
  Page.PageId = static_cast<UINT16>(gPageTable.size());
  gPageTable.push_back(&Page);
  return Page;
}

SETUP_CONTROL_RECORD& AddControlRecord(SETUP_PAGE_RECORD& Page, SETUP_CONTROL_RECORD Control) {
  if (gReleasedControls.empty())
    gReleasedControls.push_back(gControls.emplace_back(std::make_unique<SETUP_CONTROL_RECORD>()).get());
  SETUP_CONTROL_RECORD& Slot = *gReleasedControls.back();
  gReleasedControls.pop_back();

  Slot = std::move(Control);
  Slot.PageIndex = Page.PageId;
  Page.Controls.push_back(&Slot);
  gLookupIsCurrent = false;
  return Slot;
}

void ReleasePageControls(SETUP_PAGE_RECORD& Page) {
  for (SETUP_CONTROL_RECORD* Control : Page.Controls) {
    *Control = {};
    gReleasedControls.push_back(Control);
  }
  Page.Controls.clear();
  gLookupIsCurrent = false;
}

void ClearPageTable() {
  gPageTable.clear();
  gPages.clear();
  gReleasedControls.clear();
  gControls.clear();
  gLookupIsCurrent = false;
}

SETUP_CONTROL_RECORD* FindQuestion(UINTN PageIndex, UINT16 QuestionId) {
  const SETUP_PAGE_RECORD* Page = GetPageRecord(PageIndex);
  if (!Page)
    return nullptr;
  SETUP_CONTROL_RECORD* OnPage = LookUp(*Page, false, QuestionId, PageIndex, PageIndex);
  return OnPage ? OnPage : LookUp(*Page, false, QuestionId, 0, gPageTable.size());
}

SETUP_CONTROL_RECORD* FindRule(UINTN PageIndex, UINT8 RuleId) {
  const SETUP_PAGE_RECORD* Page = GetPageRecord(PageIndex);
  return Page ? LookUp(*Page, true, RuleId, PageIndex, PageIndex) : nullptr;
}
