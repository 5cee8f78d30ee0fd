#include "gsetup/save/change_list.h"

#include <algorithm>

#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "engine/support/strings.h"
#include "engine/text_screen/colour_codes.h"
#include "forms/expression/conditions.h"
#include "forms/ifr/opcodes.h"
#include "forms/loader/page_rules.h"
#include "forms/storage/question_value.h"
#include "forms/storage/special_controls.h"
#include "forms/tables/tables.h"
#include "gsetup/save/event_log.h"
#include "gsetup/session/entry_snapshot.h"
#include "toolkit/widgets/option_tags.h"

namespace {

// The processor vendor's own form set is listed along with the board's; its top page is the one added page that counts.
constexpr EFI_GUID kProcessorFormSetGuid = "B04535E3-3004-4946-9EB7-149428983053"_guid;
constexpr UINT16 kProcessorFormId = 0x7000;

// Pages that show the state of devices, not settings.
constexpr UINT16 kUnlistedForms[] = {10075, 10005, 10074, 10039, 10025, 10022, 10023, 10024, 10251, 10267};

// A value that no option has reads as the first one.
std::u16string FormatOptionValue(const SETUP_CONTROL_RECORD& Control, UINT64 Value) {
  const auto [Strings, Options] = GetOptionList(Control);
  if (Options.empty())
    return {};
  const auto Match =
      std::find_if(Options.begin(), Options.end(), [&](const auto& Each) { return Each.Value == Value; });
  const std::u16string Text = GetHiiText(Strings, (Match != Options.end() ? *Match : Options.front()).Text);
  const std::optional<COLOUR_TAG> Tag = ParseColourTag(Text);
  return Tag ? std::u16string(Tag->Text) : Text;
}

std::u16string FormatNumberValue(const SETUP_CONTROL_RECORD& Control, ByteSpan Bytes) {
  const UINT64 Value = NumberFromBytes(Bytes);
  const UINT8 Display = reinterpret_cast<const EFI_IFR_NUMERIC*>(Control.Opcode)->Flags & EFI_IFR_DISPLAY;
  if (Display == EFI_IFR_DISPLAY_UINT_HEX)
    return FormatText(u"%lx", Value);
  if (Display == EFI_IFR_DISPLAY_INT_DEC) {
    const UINTN UnusedBits = 8 * (sizeof(Value) - Bytes.size());
    return FormatText(u"%ld", static_cast<INT64>(Value << UnusedBits) >> UnusedBits);
  }
  // The printer has no unsigned conversion, so the last digit goes apart.
  return Value < 10 ? FormatText(u"%d", Value) : FormatText(u"%ld%d", Value / 10, Value % 10);
}

std::u16string FormatStringValue(ByteSpan Bytes) {
  std::u16string Text(Bytes.size() / sizeof(CHAR16), 0);
  std::memcpy(Text.data(), Bytes.data(), Text.size() * sizeof(CHAR16));
  return Text;
}

std::vector<UINT8> GetBytesAtEntry(const SETUP_CONTROL_RECORD& Control) {
  const ByteSpan Variable = GetEntryValue(Control.VariableIndex);
  const ByteSpan FromQuestion = Variable.subspan(std::min<UINTN>(GetQuestionVarOffset(Control), Variable.size()));
  std::vector<UINT8> Bytes(GetQuestionWidth(Control));
  std::copy_n(FromQuestion.begin(), std::min(Bytes.size(), FromQuestion.size()), Bytes.begin());
  return Bytes;
}

bool IsChangeListed(const std::vector<std::u16string>& Lines, const std::u16string& Line) {
  return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}

void ListChange(const SETUP_CONTROL_RECORD& Control, std::vector<std::u16string>& Lines) {
  const std::vector<UINT8> NewBytes = GetQuestionBytes(Control);
  const std::vector<UINT8> OldBytes = GetBytesAtEntry(Control);
  if (NewBytes.empty() || NewBytes == OldBytes || !IsPlainSetting(Control))
    return;
  const std::u16string Old = FormatSettingValue(Control, OldBytes);
  const std::u16string New = FormatSettingValue(Control, NewBytes);
  const std::u16string Line =
      FormatText(u"%s [%s]->[%s]", GetSettingPrompt(Control), Old, New).substr(0, kMaxChangeLineLength);
  if (Old != New && !IsChangeListed(Lines, Line))
    Lines.push_back(Line);
}

}  // namespace

bool IsSettingsPage(const SETUP_PAGE_RECORD& Page) {
  const EFI_GUID& FormSet = GetPageFormSetGuid(Page);
  return Page.IsPresent() && Page.FormId != 0 && (!Page.Has(kPageDynamic) || Page.FormId == kProcessorFormId) &&
         (FormSet == kMainFormSetGuid || FormSet == kProcessorFormSetGuid) &&
         std::count(std::begin(kUnlistedForms), std::end(kUnlistedForms), Page.FormId) == 0;
}

bool IsPlainSetting(const SETUP_CONTROL_RECORD& Control) {
  using enum CONTROL_KIND;
  if (Control.Kind != OneOf && Control.Kind != Checkbox && Control.Kind != Numeric && Control.Kind != String)
    return false;
  const CONDITION_STATE State = EvaluateControlCondition(Control);
  return (State == CONDITION_STATE::Normal || State == CONDITION_STATE::GrayedOut) &&
         GetConditionVariable(Control) == kNotSpecial;
}

std::u16string GetSettingPrompt(const SETUP_CONTROL_RECORD& Control) {
  std::u16string Prompt = GetHiiText(Control.HiiHandle, Control.Prompt);
  Prompt.erase(0, Prompt.find_first_not_of(u' '));
  return std::u16string(TrimTrailingBlanks(Prompt));
}

std::u16string FormatSettingValue(const SETUP_CONTROL_RECORD& Control, ByteSpan Value) {
  if (Value.empty())
    return {};
  if (Control.Kind == CONTROL_KIND::Numeric)
    return FormatNumberValue(Control, Value);
  const std::u16string Text = Control.Kind == CONTROL_KIND::String ? FormatStringValue(Value)
                                                                   : FormatOptionValue(Control, NumberFromBytes(Value));
  return std::u16string(TextView(StripColourCodes(Text.c_str()).get()));
}

std::vector<std::u16string> CollectChangeList() {
  std::vector<std::u16string> Lines;
  ForEachControl([&](const SETUP_CONTROL_RECORD& Control) {
    if (Control.Kind != CONTROL_KIND::Password && IsSettingsPage(*GetPageRecord(Control.PageIndex)))
      ListChange(Control, Lines);
  });
  return Lines;
}
