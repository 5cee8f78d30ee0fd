#include "gsetup/save/save_settings.h"

#include <algorithm>

#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "engine/variables/special_values.h"
#include "engine/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "forms/tables/tables.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/easy/easy_page.h"
#include "gsetup/easy/edited_boot_order.h"
#include "gsetup/favourites/favourites.h"
#include "gsetup/front/front_page.h"
#include "gsetup/save/change_list.h"
#include "gsetup/save/event_log.h"
#include "gsetup/session/entry_snapshot.h"
#include "gsetup/session/language.h"
#include "string_ids.h"

namespace {

bool IsUnsaved(UINT32 Index) {
  return std::find(gUnsavedVariables.begin(), gUnsavedVariables.end(), Index) != gUnsavedVariables.end();
}

// From now on a discard goes back to this language.
void AdoptLanguage() {
  RememberLanguage();
  gLanguageAtEntry = CopyCachedVariable(kLanguageVariableIndex);
}

// What a save wrote is stored now and no longer a change, nor undone by a discard; what it could not write stays one.
void AdoptWrittenVariables() {
  for (UINT32 Index = 0; Index < std::min(gVariableCache.size(), gVariableTable.size()); ++Index) {
    if (!IsUnsaved(Index) && (gVariableTable[Index].Flags & kVariableMemoryOnly) == 0)
      AdoptStoredValue(Index);
  }
  if (!IsUnsaved(kLanguageVariableIndex))
    AdoptLanguage();
}

std::vector<std::u16string> Without(std::vector<std::u16string> Lines, const std::vector<std::u16string>& Others) {
  std::erase_if(Lines, [&](const auto& Line) { return std::find(Others.begin(), Others.end(), Line) != Others.end(); });
  return Lines;
}

}  // namespace

void ReportUnsavedChanges(std::vector<std::u16string> Subjects, bool WroteOthers) {
  if (Subjects.empty())
    return ReportSaveFailure();
  std::u16string Names;
  for (const std::u16string& Subject : Subjects)
    Names += (Names.empty() ? u"" : u", ") + Subject;
  std::u16string Text = FormatText(GetHiiText(STR_CHANGES_NOT_SAVED).c_str(), Names.c_str());
  if (WroteOthers)
    Text += u" " + GetHiiText(STR_OTHER_CHANGES_SAVED);
  MessageBoxIdText(STR_ERROR, Text.c_str());
}

bool SaveSettings() {
  if (gEasyPage.IsMain()) {
    StoreEasyTuningMode();
    StoreEditedBootOrder();
  }
  const std::vector<std::u16string> Changes = CollectChangeList();
  EFI_STATUS Status = SaveSetupVariables();
  // A no-submit check has shown its own message.
  if (Status == EFI_ABORTED)
    return false;
  // Even a save that fails has stored some values, and their reset stays due after a discard.
  gExitRequested = true;
  // What the screens keep of their own is no setting, and a refusal names it apart.
  std::vector<std::u16string> Refused;
  if (EFI_ERROR(SaveFavorites()))
    Refused.push_back(GetHiiText(STR_FAVORITES_TITLE));
  if (EFI_ERROR(SaveFrontPageOrder()))
    Refused.push_back(GetHiiText(STR_TILE_ORDER));
  const bool IsPartial = EFI_ERROR(Status) || !Refused.empty();
  if (IsPartial)
    AdoptWrittenVariables();
  else
    AdoptLanguage();
  // The log holds what this save wrote: after a partial save, what is no longer listed. Where the log cannot be
  // written, a whole save leaves its changes listed for the next save to log.
  const bool IsLogged = !EFI_ERROR(WriteEventLog(IsPartial ? Without(Changes, CollectChangeList()) : Changes));
  if (!IsPartial && IsLogged)
    return true;
  std::vector<std::u16string> Subjects = IsPartial ? CollectChangedSubjects() : std::vector<std::u16string>();
  Subjects.insert(Subjects.end(), Refused.begin(), Refused.end());
  if (!IsLogged)
    Subjects.push_back(GetHiiText(STR_LAST_MODIFIED_BUTTON));
  ReportUnsavedChanges(std::move(Subjects), !IsPartial || CollectChangeList().size() < Changes.size());
  return false;
}

bool SaveEditedBootOrder(std::span<const UINT16> Order) {
  // The order is written alone: its rows are the slots that differ from the order stored so far, and once it is stored
  // it is no longer a change.
  AdoptStoredValue(kBootOrderVariableIndex);
  const std::vector<std::u16string> Before = CollectChangeList();
  const ByteSpan Bytes = BytesOfElements(Order);
  if (EFI_ERROR(WriteVariableByIndex(kBootOrderVariableIndex, Bytes.data(), Bytes.size()))) {
    MessageBoxIds(STR_ERROR, STR_BOOT_ORDER_NOT_SAVED);
    return false;
  }
  MarkDisabledOrderEntries(gVariableCache);
  const std::vector<std::u16string> Written = Without(CollectChangeList(), Before);
  AdoptStoredValue(kBootOrderVariableIndex);
  if (EFI_ERROR(WriteEventLog(Written)))
    ReportUnsavedChanges({GetHiiText(STR_LAST_MODIFIED_BUTTON)}, true);
  return true;
}

void ReportSaveFailure() {
  MessageBoxIds(STR_ERROR, STR_SETTINGS_NOT_SAVED);
}
