#include "forms/loader/form_sets.h"

#include "engine/support/hii_strings.h"
#include "engine/variables/variable_cache.h"
#include "forms/browser/form_browser.h"
#include "forms/browser/refresh_events.h"
#include "forms/loader/builtin_pages.h"
#include "forms/loader/cache_growth.h"
#include "forms/loader/package_changes.h"
#include "forms/loader/ref_targets.h"
#include "forms/parser/form_set_parser.h"
#include "forms/tables/setup_data.h"
#include "forms/tables/table_storage.h"

UINT16 gDynamicParentPage = 0;

namespace {

// Only the lists that hold forms: exporting the others (strings, fonts, pictures) just to find no forms in them would
// copy every one of them.
std::vector<EFI_HII_HANDLE> ListFormPackageListHandles() {
  std::vector<EFI_HII_HANDLE> Handles(1);
  UINTN Size = sizeof(EFI_HII_HANDLE);
  const auto List = [&] {
    return gHiiDatabase->ListPackageLists(gHiiDatabase, EFI_HII_PACKAGE_FORMS, nullptr, &Size, Handles.data());
  };
  EFI_STATUS Status = List();
  if (Status == EFI_BUFFER_TOO_SMALL) {
    Handles.resize(Size / sizeof(EFI_HII_HANDLE));
    Status = List();
  }
  Handles.resize(EFI_ERROR(Status) ? 0 : Size / sizeof(EFI_HII_HANDLE));
  return Handles;
}

// A caller of SendForm names its own.
std::vector<EFI_HII_HANDLE> ListFormHandles() {
  return gSendFormHandles.empty() ? ListFormPackageListHandles() : gSendFormHandles;
}

}  // namespace

EFI_STATUS LoadFormSets() {
  FreeDynamicPages();
  if (const EFI_STATUS Status = LocateHiiProtocols(); EFI_ERROR(Status))
    return Status;
  if (const EFI_STATUS Status = RegisterPackageNotifications(); EFI_ERROR(Status))
    return Status;

  for (const EFI_HII_HANDLE Handle : ListFormHandles()) {
    if (auto Source = ExportFormSet(Handle); Source && !FindFormSetSource(Handle))
      gFormSetSources.push_back(std::move(*Source));
  }

  ClearPageTable();
  MergeBuiltinPages();
  for (FORM_SET_SOURCE& Source : gFormSetSources) {
    // A form set that does not compile is left out, and the others load.
    if (!Source.Parsed)
      ParseFormSet(Source);
  }
  ResolveRefTargets();

  ResizeVariableCaches();
  PublishDynamicPageCount();
  SeedQuestionMemory();
  return EFI_SUCCESS;
}

void FreeDynamicPages() {
  UnregisterPackageNotifications();
  DropPackageNotifications();
  CloseAllRefreshEvents();
  gFormSetSources.clear();
  gDynamicParentPage = 0;
  RestoreBuiltinTables();
  // The next load may give the indexes behind the built-in ones to other variables.
  ResizeVariableCaches();
  FreeVariableBaseCache();
}

EFI_STATUS GetFormSetTitleAndHelp(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID& Title, EFI_STRING_ID& Help) {
  const FORM_SET_SOURCE* Source = FindFormSetSource(HiiHandle);
  if (!Source)
    return EFI_INVALID_PARAMETER;
  Title = Source->FormSet().Title;
  Help = Source->FormSet().Help;
  return EFI_SUCCESS;
}
