#include "forms/actions/setup_actions.h"

#include <algorithm>

#include "engine/hooks/hooks.h"
#include "engine/legacy/legacy_order.h"
#include "engine/support/events.h"
#include "engine/variables/special_values.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "forms/actions/legacy_selection.h"
#include "forms/actions/load_options.h"
#include "forms/browser/browsing_context.h"
#include "forms/browser/callbacks.h"
#include "forms/expression/conditions.h"
#include "forms/loader/cache_growth.h"
#include "forms/parser/form_set_source.h"
#include "forms/storage/question_value.h"
#include "forms/tables/tables.h"
#include "forms/text_application.h"
#include "platform/protocols/engine_settings.h"
#include "platform/protocols/post_screen.h"
#include "string_ids.h"

bool gResetRequired = false;
bool gExitRequested = false;
PoolBuffer gLanguageAtEntry;
std::vector<UINT32> gUnsavedVariables;

namespace {

constexpr MESSAGE_RECORD kLoadPreviousQuestion = {STR_LOAD_PREVIOUS_VALUES, STR_LOAD_PREVIOUS_VALUES_QUESTION};
constexpr MESSAGE_RECORD kSaveAndResetQuestion = {STR_SAVE_AND_RESET, STR_SAVE_AND_RESET_QUESTION};
constexpr MESSAGE_RECORD kExitQuestion = {STR_EXIT_WITHOUT_SAVING, STR_EXIT_WITHOUT_SAVING_QUESTION};

// The engine's bookkeeping, such as the number of boot options, has no defaults either.
bool KeepsValueUnderDefaults(UINT32 Index) {
  return Index == kLanguageVariableIndex || Index == kUserDefaultsVariableIndex ||
         Index == kDriveSecurityVariableIndex || IsInternalVariable(Index);
}

bool IsConfirmed(const MESSAGE_RECORD* Question) {
  return !Question || ShowMessageBoxModal(*Question, kMessageBoxYesNo) == 0;
}

void RedrawTextApplication() {
  if (gTextApplication) {
    gTextApplication->RequestFullRedraw();
    gTextApplication->CancelEdit();
  }
}

EFI_STATUS SavePlainVariable(UINT32 Index) {
  const PoolBuffer Edited = CopyCachedVariable(Index);
  if (Edited.empty() || (gVariableTable[Index].Flags & kVariableMemoryOnly) != 0)
    return EFI_SUCCESS;
  const PoolBuffer Stored = ReadVariableByIndex(Index);
  const PoolBuffer& Before = Stored.empty() && Index < gStdDefaults.size() ? gStdDefaults[Index] : Stored;
  const bool IsChanged = !std::equal(Edited.begin(), Edited.end(), Before.begin(), Before.end());
  // Drivers take being routed for a command: the one for HTTP boot adds a boot option each time.
  if (!IsChanged && !Stored.empty() && !IsDirectVariable(Index))
    return EFI_SUCCESS;

  const EFI_STATUS Status = WriteVariableByIndex(Index, Edited.data(), Edited.size());
  // Some drivers keep nothing: their buffer store exists only for their callbacks. A store of named values names each
  // setting that its driver keeps, so a refusal there loses the user's edit.
  const bool IsNamedValue = (gVariableTable[Index].Flags & kVariableNameValue) != 0;
  const bool KeepsNothing = Stored.empty() && !IsDirectVariable(Index) && !IsNamedValue &&
                            (Status == EFI_NOT_FOUND || Status == EFI_UNSUPPORTED);
  return IsChanged && !KeepsNothing ? Status : EFI_SUCCESS;
}

EFI_STATUS SaveVariable(UINT32 Index) {
  switch (Index) {
    case kBootOrderVariableIndex: return SaveBootOrder();
    case kLegacyOrderVariableIndex: return SaveLegacyDevOrder();
    case kDriverOrderVariableIndex: return SaveDriverOrder();
    default: return SavePlainVariable(Index);
  }
}

bool IsEnginePassword(const SETUP_CONTROL_RECORD& Control) {
  return Control.VariableIndex == kEngineSettingsVariableIndex && Control.VariableOffset < kPasswordFieldsSize;
}

void ApplyDefault(const VariableCache& Defaults, const SETUP_CONTROL_RECORD& Control) {
  if (IsEnginePassword(Control))
    return;
  if (Control.IsInteractive()) {
    SaveCallbackOldValue(nullptr);
    if (RunQuestionCallback(Control, EngineAction::DefaultStandard) != EFI_UNSUPPORTED)
      return;
  }
  const UINT32 Index = Control.VariableIndex;
  const UINTN Width = GetQuestionWidth(Control);
  if (Control.Has(kControlDefaultIsExpression) || Width == 0 ||
      Index >= std::min(Defaults.size(), gVariableCache.size()) ||
      Control.VariableOffset + Width > Defaults[Index].size() || KeepsValueUnderDefaults(Index))
    return;

  const ByteSpan Default = Defaults[Index].Span();
  if (Index == kBootOrderVariableIndex || Index == kDriverOrderVariableIndex)
    gVariableCache[Index] = ToEditedOrder(Index, Default);
  else if (Index == kLegacyOrderVariableIndex)
    ApplyDefaultLegacyDevOrder(gVariableCache[Index], Default);
  else
    WriteQuestionBytes(gVariableCache, Control, Default.subspan(Control.VariableOffset));
}

}  // namespace

bool IsOtherDriversStore(UINT32 Index) {
  const FORM_SET_SOURCE* Source =
      Index < gVariableTable.size() ? FindFormSetSource(gVariableTable[Index].HiiHandle) : nullptr;
  return !IsDirectVariable(Index) && Source && Source->Counted;
}

EFI_STATUS SaveSetupVariables() {
  if (CheckNoSubmit())
    return EFI_ABORTED;
  const SETUP_PAGE_RECORD* TextPage = gTextApplication ? GetPageRecord(gTextApplication->CurrentPageIndex()) : nullptr;
  if (TextPage && CheckPageInconsistency(*TextPage))
    return EFI_ABORTED;

  SignalProtocolEvent(kBeforeSaveGuid);
  if (UINT32 Index = 0; gResetRequired && FindVariableById(kResetNoticeVarStoreId, &Index)) {
    const UINT16 Requested = 1;
    SetCachedValue(Index, 0, sizeof(Requested), &Requested);
  }
  EFI_STATUS Result = EFI_SUCCESS;
  gUnsavedVariables.clear();
  for (UINT32 Index = 0; Index < std::min(gVariableCache.size(), gVariableTable.size()); ++Index) {
    const EFI_STATUS Status = SaveVariable(Index);
    if (EFI_ERROR(Status))
      gUnsavedVariables.push_back(Index);
    KeepFirstFailure(Result, Status);
  }
  RunHook(HOOK_BOOT_OPTIONS_SAVED);
  SignalProtocolEvent(kAfterSaveGuid);
  // Callers take EFI_ABORTED for a refusal that has been explained already.
  return Result == EFI_ABORTED ? EFI_DEVICE_ERROR : Result;
}

bool SaveChanges(const MESSAGE_RECORD* Confirmation) {
  if (!IsConfirmed(Confirmation))
    return false;
  const EFI_STATUS Status = SaveSetupVariables();
  // A check that refuses the save has shown its own message.
  if (EFI_ERROR(Status) && Status != EFI_ABORTED)
    ShowMessageBoxModal({STR_ERROR, STR_SETTINGS_NOT_SAVED}, kMessageBoxOk);
  return !EFI_ERROR(Status);
}

bool SaveAndReset() {
  if (!SaveChanges(&kSaveAndResetQuestion))
    return false;
  gExitRequested = gResetRequired = true;
  return true;
}

EFI_STATUS LoadPreviousValues(bool Ask) {
  if (Ask && !IsConfirmed(&kLoadPreviousQuestion))
    return EFI_ABORTED;
  const KeptLegacySelection Selection;
  RestoreDeletedOptions();
  FreeVariableBaseCache();
  // As when setup opened, what storage lacks comes from the defaults.
  RebuildVariableCache(&gStdDefaults);
  SeedQuestionMemory();
  if (!gLanguageAtEntry.empty())
    WriteVariableByIndex(kLanguageVariableIndex, gLanguageAtEntry.data(), gLanguageAtEntry.size());
  RunHook(HOOK_CHANGES_DISCARDED);
  Selection.Restore();

  // Values that were saved earlier still need their reset.
  gResetRequired = gResetRequired && gExitRequested;
  RunCallbacksForAllPages(EngineAction::Retrieve);
  RedrawTextApplication();
  return SignalProtocolEvent(kPreviousValuesLoadedGuid);
}

void LoadDefaultValues(const VariableCache& Defaults, const MESSAGE_RECORD* Confirmation) {
  if (!IsConfirmed(Confirmation))
    return;
  const KeptLegacySelection Selection;
  gBrowserActionRunning = true;
  ForEachControl([&](const SETUP_CONTROL_RECORD& Control) { ApplyDefault(Defaults, Control); });
  SignalProtocolEvent(kDefaultsLoadedGuid);
  gBrowserActionRunning = false;
  Selection.Restore();

  gResetRequired = true;
  RunHook(HOOK_DEFAULTS_APPLIED);
  RedrawTextApplication();
}

bool ExitWithoutSaving() {
  if (!IsConfirmed(&kExitQuestion))
    return false;
  LoadPreviousValues();
  gExitRequested = false;
  return true;
}
