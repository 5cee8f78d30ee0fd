#include "forms/storage/question_defaults.h"

#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "forms/expression/conditions.h"
#include "forms/storage/question_value.h"
#include "forms/tables/tables.h"

namespace {

// A reset button for this store also renews the computed standard defaults.
constexpr UINT16 kRenewingDefaultStoreId = 1;

bool HasDefaults(const SETUP_CONTROL_RECORD& Control) {
  return !Control.StandardDefault.empty() && GetQuestionWidth(Control) != 0;
}

EFI_STATUS ResetQuestion(const SETUP_CONTROL_RECORD& Control, UINT16 DefaultStoreId) {
  if (Control.Has(kControlDefaultIsExpression)) {
    const std::vector<UINT8> Value = EvaluateValueExpression(Control);
    if (!Value.empty() && DefaultStoreId == kRenewingDefaultStoreId)
      WriteQuestionBytes(gStdDefaults, Control, Value);
    if (!Value.empty())
      return SetQuestionBytes(Control, Value);
  }
  for (const CONTROL_DEFAULT& Default : Control.Defaults) {
    if (Default.StoreId == DefaultStoreId)
      return SetQuestionBytes(Control, Default.Value);
  }
  return EFI_SUCCESS;
}

}  // namespace

bool StoreControlDefaults(const SETUP_CONTROL_RECORD& Control) {
  const UINT32 Index = Control.VariableIndex;
  if (!HasDefaults(Control) || Index == kLanguageVariableIndex || Index == kBootOrderVariableIndex ||
      Index == kLegacyOrderVariableIndex)
    return false;
  WriteQuestionBytes(gMfgDefaults, Control, Control.ManufacturingDefault);
  WriteQuestionBytes(gStdDefaults, Control, Control.StandardDefault);
  return true;
}

EFI_STATUS BuildDefaultsFromQuestions(VariableCache& Defaults, DefaultKind Which) {
  if (const EFI_STATUS Status = CreateVariableCache(Defaults); EFI_ERROR(Status))
    return Status;
  ForEachControl([&](const SETUP_CONTROL_RECORD& Control) {
    if (HasDefaults(Control) && !IsDirectVariable(Control.VariableIndex))
      WriteQuestionBytes(Defaults, Control,
                         Which == DefaultKind::Standard ? Control.StandardDefault : Control.ManufacturingDefault);
  });
  return EFI_SUCCESS;
}

EFI_STATUS WriteOptionValues(const SETUP_CONTROL_RECORD& Button, UINT16 DefaultStoreId) {
  const auto Controls = GetPageControls(Button.PageIndex);
  if (Controls.empty())
    return EFI_UNSUPPORTED;
  EFI_STATUS Result = EFI_SUCCESS;
  for (const SETUP_CONTROL_RECORD* Control : Controls) {
    if (GetQuestionWidth(*Control) != 0)
      KeepFirstFailure(Result, ResetQuestion(*Control, DefaultStoreId));
  }
  return Result;
}
