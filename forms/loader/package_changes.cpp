#include "forms/loader/package_changes.h"

#include <algorithm>

#include "engine/support/hii_strings.h"
#include "forms/browser/browsing_context.h"
#include "forms/browser/refresh_events.h"
#include "forms/loader/cache_growth.h"
#include "forms/loader/form_sets.h"
#include "forms/loader/ref_targets.h"
#include "forms/parser/form_set_parser.h"
#include "forms/setup_view.h"
#include "forms/tables/table_storage.h"
#include "forms/tables/tables.h"
#include "platform/uefi/services.h"

namespace {

constexpr UINTN kNotifyTypes[] = {EFI_HII_DATABASE_NOTIFY_NEW_PACK, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK,
                                  EFI_HII_DATABASE_NOTIFY_ADD_PACK};

std::vector<EFI_HANDLE> gRegistrations;

// Only the handles are kept, each once. What a package list holds when the change is applied says all that matters of
// the notifications that it caused, and no copy can go stale.
std::vector<EFI_HII_HANDLE> gChangedPackageLists;

bool Contains(std::span<const EFI_HII_HANDLE> Handles, EFI_HII_HANDLE Handle) {
  return std::find(Handles.begin(), Handles.end(), Handle) != Handles.end();
}

EFI_STATUS OnFormsPackageNotify(UINT8, const EFI_GUID*, const EFI_HII_PACKAGE_HEADER*, EFI_HII_HANDLE HiiHandle,
                                UINTN) {
  const RaisedTpl Guard(TPL_NOTIFY);
  if (!Contains(gChangedPackageLists, HiiHandle))
    gChangedPackageLists.push_back(HiiHandle);
  return EFI_SUCCESS;
}

std::vector<EFI_HII_HANDLE> TakeChangedPackageLists() {
  const RaisedTpl Guard(TPL_NOTIFY);
  return std::exchange(gChangedPackageLists, {});
}

void ClearPlaceholderPages() {
  for (SETUP_PAGE_RECORD* Page : gPageTable) {
    if (Page->IsPlaceholder())
      Page->HiiHandle = nullptr;
  }
}

// Leaves placeholders, so that the other pages keep their indexes.
void RemoveDynamicPages(EFI_HII_HANDLE HiiHandle) {
  CloseRefreshEvents(HiiHandle);
  for (SETUP_PAGE_RECORD* Page : gPageTable) {
    if (Page->HiiHandle != HiiHandle)
      continue;
    RetirePageNode(*Page);
    ReleasePageControls(*Page);
    Page->HiiHandle = PlaceholderHiiHandle();
    Page->Flags &= ~kPageDynamic;
  }
}

void AddDynamicPages(FORM_SET_SOURCE Source) {
  const EFI_HII_HANDLE HiiHandle = Source.HiiHandle;
  ParseFormSet(gFormSetSources.emplace_back(std::move(Source)));
  ClearPlaceholderPages();
  GrowVariableCache(HiiHandle);
}

void ApplyPackageChange(EFI_HII_HANDLE HiiHandle) {
  std::optional<FORM_SET_SOURCE> Published = ExportFormSet(HiiHandle);
  bool IsUpdate = false;
  if (FORM_SET_SOURCE* Loaded = FindFormSetSource(HiiHandle)) {
    // The database may have given a freed handle to another form set.
    IsUpdate = Published && Published->Entry.Guid == Loaded->Entry.Guid;
    RemoveDynamicPages(HiiHandle);
    if (IsUpdate)
      Published->FormerMemorySlots = std::move(Loaded->MemorySlots);
    else
      ReleaseVariables(HiiHandle);
    gFormSetSources.erase(gFormSetSources.begin() + (Loaded - gFormSetSources.data()));
  }
  if (!Published)
    return;
  AddDynamicPages(std::move(*Published));
  if (IsUpdate)
    ResetQuestionMemory(HiiHandle);
}

}  // namespace

bool IsPackageChangePending() {
  return !gChangedPackageLists.empty();
}

void ProcessPackageNotifications() {
  if (!IsPackageChangePending() || IsDriverCallbackActive() || gBrowserActionRunning)
    return;
  const std::vector<EFI_HII_HANDLE> Changed = TakeChangedPackageLists();
  const SETUP_PAGE_RECORD* Shown = GetPageRecord(GetShownPageIndex());
  const bool ShownPageChanges = Shown && Contains(Changed, Shown->HiiHandle);

  ClearPlaceholderPages();
  for (const EFI_HII_HANDLE HiiHandle : Changed)
    ApplyPackageChange(HiiHandle);
  ResolveRefTargets();
  PublishDynamicPageCount();

  SyncItemsWithEngineControls();
  for (const SETUP_PAGE_RECORD* Page : gPageTable) {
    if (Contains(Changed, Page->HiiHandle))
      BuildFormPageRows(Page->PageId, Page->PageId + 1);
  }
  if (ShownPageChanges)
    OpenPageByIndex(Shown->IsPresent() ? Shown->PageId : gDynamicParentPage);
}

void DropPackageNotifications() {
  TakeChangedPackageLists();
}

EFI_STATUS RegisterPackageNotifications() {
  for (const UINTN NotifyType : kNotifyTypes) {
    EFI_HANDLE Registration = nullptr;
    const EFI_STATUS Status = gHiiDatabase->RegisterPackageNotify(gHiiDatabase, EFI_HII_PACKAGE_FORMS, nullptr,
                                                                  OnFormsPackageNotify, NotifyType, &Registration);
    if (EFI_ERROR(Status))
      return Status;
    gRegistrations.push_back(Registration);
  }
  return EFI_SUCCESS;
}

void UnregisterPackageNotifications() {
  for (const EFI_HANDLE Registration : std::exchange(gRegistrations, {}))
    gHiiDatabase->UnregisterPackageNotify(gHiiDatabase, Registration);
}
