// The choices of one-of, check-box and ordered-list questions.
#pragma once

#include <vector>

#include "forms/tables/records.h"

struct QUESTION_OPTION {
  EFI_STRING_ID Text = 0;
  UINT64 Value = 0;
  bool IsDefault = false;
};

struct QUESTION_OPTIONS {
  EFI_HII_HANDLE HiiHandle = nullptr;  // holds the options' texts
  std::vector<QUESTION_OPTION> Options;
};

// The options that are not suppressed, in order. A check box has the engine's own "Disabled" and "Enabled".
QUESTION_OPTIONS GetOptionList(const SETUP_CONTROL_RECORD& Control);

// The width in bytes of the question's option values; 1 when it has no options.
UINTN GetFirstOptionWidth(const SETUP_CONTROL_RECORD& Control);
