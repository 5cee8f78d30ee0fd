// The rows that stand for things outside the forms: boot options, languages, drives, other drivers' form sets.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "forms/tables/records.h"

struct CONTROL_COPY {
  std::unique_ptr<SETUP_CONTROL_RECORD> Control;
  UINT16 Number;  // among the copies, from 1
};

// One tailored copy for each entry that the control's variable counts and that is on offer.
std::vector<CONTROL_COPY> ExpandRepeatedControl(const SETUP_CONTROL_RECORD& Control);

// Copies are made afresh at every expansion. Two that agree in every field and opcode byte make the same row.
bool IsSameCopy(const SETUP_CONTROL_RECORD& One, const SETUP_CONTROL_RECORD& Other);

struct SPECIAL_LABELS {
  std::u16string Prompt;
  std::optional<std::u16string> Help = {};
};

// The texts of a goto that is named after its entry. Nothing for every other control.
std::optional<SPECIAL_LABELS> GetSpecialLabels(const SETUP_CONTROL_RECORD& Control);
