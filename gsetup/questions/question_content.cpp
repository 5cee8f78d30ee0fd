#include "gsetup/questions/question_content.h"

#include <algorithm>
#include <bit>

#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "forms/ifr/opcodes.h"
#include "forms/storage/options.h"
#include "forms/storage/question_value.h"
#include "gsetup/questions/special_controls.h"
#include "platform/byte_reader.h"

namespace {

using OptionSpan = std::span<const QUESTION_OPTION>;

// The prompt is another driver's text, so it is never used as a format.
std::u16string SubstituteNumber(std::u16string Text, UINTN Number) {
  const size_t Start = Text.find(u'%');
  const size_t Letter = Start == Text.npos ? Start : Text.find_first_not_of(u"0123456789", Start + 1);
  if (Letter != Text.npos && std::u16string_view(u"dixX").find(Text[Letter]) != Text.npos) {
    const bool Hexadecimal = Text[Letter] == u'x' || Text[Letter] == u'X';
    Text.replace(Start, Letter + 1 - Start, FormatText(Hexadecimal ? u"%X" : u"%d", Number));
  }
  return Text;
}

std::optional<UINTN> FindOptionIndex(OptionSpan Options, std::optional<UINT64> Value) {
  const auto Found =
      std::find_if(Options.begin(), Options.end(), [&](const auto& Each) { return Each.Value == Value; });
  return Found == Options.end() ? std::nullopt : std::optional<UINTN>(Found - Options.begin());
}

std::optional<UINT64> GetDefaultNumber(const SETUP_CONTROL_RECORD& Control) {
  UINT64 Value = 0;
  const UINTN Width = std::min(GetQuestionWidth(Control), sizeof(Value));
  if (Control.StandardDefault.empty() ||
      EFI_ERROR(GetCachedValue(Control.VariableIndex, Control.VariableOffset, Width, &Value, /*UseDefaults=*/true)))
    return std::nullopt;
  return Value;
}

// Takes the default when that is an option, else the option with the smallest value.
UINTN RepairOneOf(const SETUP_CONTROL_RECORD& Control, OptionSpan Options) {
  const std::optional<UINTN> Default = FindOptionIndex(Options, GetDefaultNumber(Control));
  if (Default && !EFI_ERROR(SetQuestionNumber(Control, Options[*Default].Value)))
    return *Default;
  const auto Smallest =
      std::min_element(Options.begin(), Options.end(), [](const auto& A, const auto& B) { return A.Value < B.Value; });
  SetQuestionNumber(Control, Smallest->Value);
  return Smallest - Options.begin();
}

UINTN GetSelectedOption(const SETUP_CONTROL_RECORD& Control, OptionSpan Options) {
  const UINT32 Variable = Control.VariableIndex;
  if (Options.empty() || Variable == kDeleteBootOptionVariableIndex || Variable == kDeleteDriverOptionVariableIndex)
    return 0;
  if (const std::optional<UINTN> Current = FindOptionIndex(Options, GetQuestionNumber(Control)))
    return *Current;
  // Writing one slot of an order would rearrange the others.
  const bool IsOrder = Variable == kBootOrderVariableIndex || Variable == kDriverOrderVariableIndex;
  return IsOrder ? 0 : RepairOneOf(Control, Options);
}

ITEM_CONTENT GetOneOfContent(const SETUP_CONTROL_RECORD& Control) {
  const QUESTION_OPTIONS List = GetOptionList(Control);
  std::vector<std::u16string> Texts;
  Texts.reserve(List.Options.size());
  for (const QUESTION_OPTION& Option : List.Options)
    Texts.push_back(GetHiiText(List.HiiHandle, Option.Text));
  return ListContent(std::move(Texts), GetSelectedOption(Control, List.Options));
}

CharacterKind GetNumberCharacters(const SETUP_CONTROL_RECORD& Control) {
  const auto* Numeric = IfrAs<EFI_IFR_NUMERIC>(Control.Opcode);
  switch (Numeric ? Numeric->Flags & EFI_IFR_DISPLAY : EFI_IFR_DISPLAY_UINT_HEX) {
    case EFI_IFR_DISPLAY_INT_DEC: return CharacterKind::SignedDecimal;
    case EFI_IFR_DISPLAY_UINT_HEX: return CharacterKind::Hexadecimal;
    default: return CharacterKind::UnsignedDecimal;
  }
}

ITEM_CONTENT GetNumberContent(const SETUP_CONTROL_RECORD& Control) {
  using enum ValueStyle;
  constexpr ValueStyle kSigned[] = {Signed8, Signed16, Signed32, Signed64};
  constexpr ValueStyle kUnsigned[] = {Unsigned8, Unsigned16, Unsigned32, Unsigned64};

  const NUMBER_RANGE Range = {GetIfrMinimum(Control.Opcode), GetIfrMaximum(Control.Opcode), GetIfrStep(Control.Opcode),
                              GetNumberCharacters(Control)};
  const int Size = std::min(std::countr_zero(GetQuestionWidth(Control)), 3);
  return {(Range.Characters == CharacterKind::SignedDecimal ? kSigned : kUnsigned)[Size],
          ItemValue::Number(GetQuestionNumber(Control).value_or(0)), Range};
}

ITEM_CONTENT GetStringContent(const SETUP_CONTROL_RECORD& Control) {
  // A text of the greatest length has no terminator.
  const std::vector<UINT8> Bytes = GetQuestionBytes(Control);
  ByteReader Reader(Bytes);
  std::u16string Text;
  while (const CHAR16 Character = Reader.U16())
    Text.push_back(Character);
  return {ValueStyle::Text, ItemValue::Text(Text),
          TEXT_LIMITS{static_cast<UINT16>(GetIfrMinimum(Control.Opcode)),
                      static_cast<UINT16>(GetIfrMaximum(Control.Opcode))}};
}

ITEM_CONTENT GetDateTimeContent(const SETUP_CONTROL_RECORD& Control, ValueStyle Style) {
  EFI_TIME Time = {};
  ReadDateTimeQuestion(Control, Time);
  return {Style, ItemValue::Time(Time)};
}

}  // namespace

std::u16string GetQuestionPrompt(const SETUP_CONTROL_RECORD& Control, UINTN Number) {
  if (std::optional<SPECIAL_LABELS> Labels = GetSpecialLabels(Control))
    return std::move(Labels->Prompt);
  std::u16string Prompt = GetHiiText(Control.HiiHandle, Control.Prompt);
  return Number != 0 ? SubstituteNumber(std::move(Prompt), Number) : Prompt;
}

std::u16string GetQuestionHelp(const SETUP_CONTROL_RECORD& Control) {
  std::optional<SPECIAL_LABELS> Labels = GetSpecialLabels(Control);
  return Labels && Labels->Help ? std::move(*Labels->Help) : GetHiiText(Control.HiiHandle, Control.Help);
}

ITEM_CONTENT GetQuestionContent(const SETUP_CONTROL_RECORD& Control) {
  switch (Control.Kind) {
    case CONTROL_KIND::Text: {
      const auto* Text = IfrAs<EFI_IFR_TEXT>(Control.Opcode);
      return TextContent(Text ? GetHiiText(Control.HiiHandle, Text->TextTwo) : std::u16string());
    }
    case CONTROL_KIND::Date: return GetDateTimeContent(Control, ValueStyle::Date);
    case CONTROL_KIND::Time: return GetDateTimeContent(Control, ValueStyle::Time);
    case CONTROL_KIND::OneOf: return GetOneOfContent(Control);
    case CONTROL_KIND::Checkbox:
    case CONTROL_KIND::BoardCheckbox: return SwitchContent(GetQuestionNumber(Control).value_or(0) != 0);
    case CONTROL_KIND::Numeric: return GetNumberContent(Control);
    case CONTROL_KIND::String: return GetStringContent(Control);
    default: return {};
  }
}
