#include "forms/loader/page_rules.h"

#include "forms/tables/tables.h"

bool MatchesTopLevelPageRule(const SETUP_PAGE_RECORD& Page) {
  constexpr UINT16 kTabForms[] = {10003, 10004, 10009, 10010, 10013, 10015, 10017, 10018};
  for (const UINT16 FormId : kTabForms) {
    if (Page.FormId == FormId)
      return GetPageFormSetGuid(Page) == kMainFormSetGuid;
  }
  return false;
}
