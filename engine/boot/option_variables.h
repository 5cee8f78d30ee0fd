// Finding the numbered variables of the UEFI boot manager: Boot####, Driver#### and Key####.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/uefi/types.h"

struct OPTION_VARIABLE {
  UINT16 Number;
  std::u16string Name;
};

std::u16string OptionVariableName(const CHAR16* Prefix, UINT16 Number);

// The names of all variables under the global GUID.
std::vector<std::u16string> ListGlobalVariables();

// The names that are the prefix and four hexadecimal digits, in any case. Of two with one number the standard spelling
// wins, or else the first.
std::vector<OPTION_VARIABLE> SelectOptionVariables(std::span<const std::u16string> Names, const CHAR16* Prefix);

// Builds gKeyOptions from the Key#### variables among the names.
void ReadHotKeyOptions(std::span<const std::u16string> Names);
