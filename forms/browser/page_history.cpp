#include "forms/browser/page_history.h"

#include <algorithm>

#include "forms/tables/tables.h"

namespace {

struct VISITED_FORM {
  explicit VISITED_FORM(const SETUP_PAGE_RECORD& Page) : HiiHandle(Page.HiiHandle), FormId(Page.FormId) {}
  bool operator==(const VISITED_FORM&) const = default;

  EFI_HII_HANDLE HiiHandle;
  UINT16 FormId;
};

std::vector<VISITED_FORM> gPageHistory;

auto FindInHistory(const SETUP_PAGE_RECORD& Page) {
  return std::find(gPageHistory.begin(), gPageHistory.end(), VISITED_FORM(Page));
}

}  // namespace

EFI_STATUS RecordPageHistory(UINTN FromPage, UINTN ToPage) {
  if (FromPage == ToPage)
    return EFI_SUCCESS;
  const SETUP_PAGE_RECORD* Page = GetPageRecord(ToPage);
  if (!Page)
    return EFI_ABORTED;
  gPageHistory.erase(FindInHistory(*Page), gPageHistory.end());
  gPageHistory.emplace_back(*Page);
  return EFI_SUCCESS;
}

std::optional<UINTN> GetPreviousPageFromHistory(UINTN PageIndex) {
  const SETUP_PAGE_RECORD* Page = GetPageRecord(PageIndex);
  const auto Entry = Page ? FindInHistory(*Page) : gPageHistory.end();
  if (Entry == gPageHistory.end() || Entry == gPageHistory.begin())
    return std::nullopt;
  for (const SETUP_PAGE_RECORD* Candidate : gPageTable) {
    if (VISITED_FORM(*Candidate) == Entry[-1])
      return Candidate->PageId;
  }
  return std::nullopt;
}

void ResetPageHistory() {
  gPageHistory.clear();
}
