#include "engine/boot/option_variables.h"

#include <algorithm>
#include <optional>

#include "engine/support/config_strings.h"
#include "engine/support/numbers.h"
#include "engine/support/print.h"
#include "engine/support/strings.h"
#include "platform/uefi/variables.h"

namespace {

constexpr UINTN kNumberDigits = 4;
constexpr UINTN kUsualNameSize = 80;

std::optional<UINT16> OptionNumberOf(const std::u16string& Name, std::u16string_view Prefix) {
  const auto SameLetter = [](CHAR16 First, CHAR16 Second) { return ToUpperAscii(First) == ToUpperAscii(Second); };
  if (Name.size() != Prefix.size() + kNumberDigits ||
      !std::equal(Prefix.begin(), Prefix.end(), Name.begin(), SameLetter))
    return std::nullopt;
  const CHAR16* Digits = &Name[Prefix.size()];
  if (LeadingHexDigits(Digits).size() != kNumberDigits)
    return std::nullopt;
  return static_cast<UINT16>(ParseNumber(Digits, NUMBER_BASE::Hexadecimal));
}

}  // namespace

std::u16string OptionVariableName(const CHAR16* Prefix, UINT16 Number) {
  return FormatText(u"%s%04X", Prefix, Number);
}

std::vector<std::u16string> ListGlobalVariables() {
  std::vector<std::u16string> Names;
  PoolBuffer Buffer(kUsualNameSize);
  EFI_GUID Guid = {};
  while (CHAR16* Name = Buffer.As<CHAR16>()) {
    UINTN Size = Buffer.size();
    const EFI_STATUS Status = gRT->GetNextVariableName(&Size, Name, &Guid);
    if (Status == EFI_BUFFER_TOO_SMALL && Size > Buffer.size() && Buffer.Resize(Size))
      continue;
    if (EFI_ERROR(Status))
      break;
    if (Guid == EFI_GLOBAL_VARIABLE)
      Names.emplace_back(Name);
  }
  return Names;
}

std::vector<OPTION_VARIABLE> SelectOptionVariables(std::span<const std::u16string> Names, const CHAR16* Prefix) {
  std::vector<OPTION_VARIABLE> Variables;
  for (const std::u16string& Name : Names) {
    const std::optional<UINT16> Number = OptionNumberOf(Name, Prefix);
    if (!Number)
      continue;
    const auto Earlier = std::find_if(Variables.begin(), Variables.end(), [&Number](const OPTION_VARIABLE& Variable) {
      return Variable.Number == *Number;
    });
    if (Earlier == Variables.end())
      Variables.push_back({*Number, Name});
    else if (Name == OptionVariableName(Prefix, *Number))
      Earlier->Name = Name;
  }
  return Variables;
}
