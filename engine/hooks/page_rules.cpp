#include "engine/hooks/page_rules.h"

#include <algorithm>
#include <array>

#include "engine/engine_state.h"
#include "forms/loader/page_rules.h"
#include "forms/tables/tables.h"

std::span<const PAGE_RULE> gStartPages;

namespace {

constexpr PAGE_RULE kHiddenPages[] = {
    {kMainFormSetGuid, 0x2711},
    {kMainFormSetGuid, 0x2723},
    {"941BC855-BF7E-4FCB-882F-7AEAD15C9D47"_guid, 0},
};

// This board offers the same pages in every boot flow.
constexpr std::array<PAGE_RULE, 0> kStartPageGroups = {};

bool MatchesHiddenPageRule(const SETUP_PAGE_RECORD& Page) {
  return std::any_of(std::begin(kHiddenPages), std::end(kHiddenPages), [&Page](const PAGE_RULE& Rule) {
    return Rule.FormId == Page.FormId && Rule.FormSet == GetPageFormSetGuid(Page);
  });
}

bool IsGroupMarker(const PAGE_RULE& Row) {
  return Row.FormSet == kStartPageGroupMarker;
}

}  // namespace

std::span<const PAGE_RULE> FindStartPageGroup(std::span<const PAGE_RULE> Groups, UINT32 BootFlow) {
  const auto Marker = std::find_if(Groups.begin(), Groups.end(), [BootFlow](const PAGE_RULE& Row) {
    return IsGroupMarker(Row) && Row.FormId == BootFlow;
  });
  if (Marker != Groups.end())
    return {Marker + 1, std::find_if(Marker + 1, Groups.end(), IsGroupMarker)};
  return BootFlow != 0 ? FindStartPageGroup(Groups, 0) : std::span<const PAGE_RULE>();
}

void ApplySetupEntryPageRules() {
  for (SETUP_PAGE_RECORD* Page : gPageTable) {
    if (MatchesTopLevelPageRule(*Page))
      Page->ParentPage = 0;
    if (MatchesHiddenPageRule(*Page))
      Page->Flags = (Page->Flags | kPageHidden) & ~kPageDynamic;
  }
  if (gStartPages.empty())
    gStartPages = FindStartPageGroup(kStartPageGroups, static_cast<UINT32>(ReadStoredBootFlow()));
}
