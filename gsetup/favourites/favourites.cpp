#include "gsetup/favourites/favourites.h"

#include <algorithm>

#include "engine/support/variables.h"
#include "forms/loader/page_rules.h"
#include "forms/storage/special_controls.h"
#include "forms/tables/tables.h"
#include "gsetup/advanced/form_pages.h"
#include "gsetup/advanced/navigation.h"

namespace {

constexpr EFI_GUID kFavoritesGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;
constexpr CHAR16 kFavoritesName[] = u"MyFav";
constexpr CHAR16 kAllDeletedName[] = u"CheckFavDelAll";

constexpr UINTN kMostAdditionsPerRun = 100;

struct FAVORITE_RECORD {
  UINT16 SecondIdentity;
  UINT16 FirstIdentity;
  UINT16 FormId;

  bool operator==(const FAVORITE_RECORD&) const = default;
};
static_assert(sizeof(FAVORITE_RECORD) == 6);

struct DEFAULT_FAVORITE {
  EFI_STRING_ID Prompt;  // in the main form set's strings
  UINT16 FormId;

  bool operator==(const DEFAULT_FAVORITE&) const = default;
};

constexpr DEFAULT_FAVORITE kDefaultFavorites[] = {
    {1946, 10009}, {1991, 10009}, {1810, 10009}, {1814, 10009}, {1813, 10009}, {1817, 10009},
    {1820, 10009}, {1909, 10009}, {195, 10038},  {502, 10010},  {2846, 10010}, {39, 10015},
    {2286, 10015}, {37, 10082},   {1745, 10082}, {1191, 10015},
};

std::vector<FAVORITE_RECORD> gFavorites;
UINTN gFavoritesRoom;  // 0 until they have been loaded

FAVORITE_RECORD RecordOf(const SETUP_CONTROL_RECORD& Control) {
  const SETUP_PAGE_RECORD* Page = GetPageRecord(Control.PageIndex);
  return {Control.SecondIdentity, Control.FirstIdentity, Page ? Page->FormId : UINT16{0}};
}

SETUP_CONTROL_RECORD* FindControl(const FAVORITE_RECORD& Record) {
  if (const SETUP_PAGE_RECORD* Page = FindPageByFormId(Record.FormId)) {
    for (SETUP_CONTROL_RECORD* Control : Page->Controls) {
      if (RecordOf(*Control) == Record && CanBeFavorite(*Control))
        return Control;
    }
  }
  return nullptr;
}

bool AppendRecord(const FAVORITE_RECORD& Record) {
  if (gFavorites.size() >= gFavoritesRoom || std::count(gFavorites.begin(), gFavorites.end(), Record) != 0)
    return false;
  gFavorites.push_back(Record);
  return true;
}

void AddDefaultFavorites() {
  for (const SETUP_PAGE_RECORD* Page : gPageTable) {
    if (!IsPageShowable(*Page) || GetPageFormSetGuid(*Page) != kMainFormSetGuid)
      continue;
    for (const SETUP_CONTROL_RECORD* Control : Page->Controls) {
      const DEFAULT_FAVORITE Candidate = {Control->Prompt, Page->FormId};
      if (std::count(std::begin(kDefaultFavorites), std::end(kDefaultFavorites), Candidate) && CanBeFavorite(*Control))
        AppendRecord(RecordOf(*Control));
    }
  }
}

bool AreAllDeleted() {
  return ReadVariable<UINT8>(kAllDeletedName, kFavoritesGuid) == 1;
}

void SetAllDeleted(bool Deleted) {
  WriteVariable(kAllDeletedName, kFavoritesGuid, EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS,
                UINT8{Deleted});
}

void RemoveLoadedFavorites() {
  std::erase_if(gFavorites, FindControl);
}

}  // namespace

void LoadFavorites() {
  const PoolBuffer Stored = ReadVariableAlloc(kFavoritesName, kFavoritesGuid);
  const std::span<FAVORITE_RECORD> Records = Stored.Elements<FAVORITE_RECORD>();
  gFavorites.assign(Records.begin(), Records.end());
  gFavoritesRoom = gFavorites.size() + kMostAdditionsPerRun;
  if (Stored.empty() && !AreAllDeleted())
    AddDefaultFavorites();
}

EFI_STATUS SaveFavorites() {
  if (gFavoritesRoom == 0)
    return EFI_SUCCESS;
  const EFI_STATUS Status = gRT->SetVariable(kFavoritesName, &kFavoritesGuid, kStoredRuntimeVariable,
                                             gFavorites.size() * sizeof(FAVORITE_RECORD), gFavorites.data());
  return gFavorites.empty() && Status == EFI_NOT_FOUND ? EFI_SUCCESS : Status;
}

std::vector<SETUP_CONTROL_RECORD*> GetFavoriteControls() {
  std::vector<SETUP_CONTROL_RECORD*> Controls;
  for (const FAVORITE_RECORD& Record : gFavorites) {
    if (SETUP_CONTROL_RECORD* Control = FindControl(Record))
      Controls.push_back(Control);
  }
  return Controls;
}

bool CanBeFavorite(const SETUP_CONTROL_RECORD& Control) {
  using enum CONTROL_KIND;
  switch (Control.Kind) {
    case None:
    case Label:
    case Text:
    case Subtitle:
    case TabStrip:
    case InconsistentIf:
    case NoSubmitIf:
    case Rule: return false;
    default: return Control.Prompt != 0 && GetConditionVariable(Control) != kRepeatedControl;
  }
}

bool AddFavorite(const SETUP_CONTROL_RECORD& Control) {
  if (!AppendRecord(RecordOf(Control)))
    return false;
  SetAllDeleted(false);
  return true;
}

bool RemoveFavorite(const SETUP_CONTROL_RECORD& Control) {
  return std::erase(gFavorites, RecordOf(Control)) != 0;
}

void DeleteAllFavorites() {
  SetAllDeleted(true);
  RemoveLoadedFavorites();
}

void RecoverDefaultFavorites() {
  RemoveLoadedFavorites();
  AddDefaultFavorites();
  SetAllDeleted(false);
}
