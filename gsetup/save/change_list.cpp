#include "gsetup/save/change_list.h"

#include <algorithm>
#include <optional>

#include "engine/boot/boot_options.h"
#include "engine/legacy/legacy_groups.h"
#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "engine/support/strings.h"
#include "engine/text_screen/colour_codes.h"
#include "engine/variables/edited_order.h"
#include "engine/variables/storage_lock.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "forms/actions/setup_actions.h"
#include "forms/expression/conditions.h"
#include "forms/ifr/opcodes.h"
#include "forms/loader/form_sets.h"
#include "forms/loader/page_rules.h"
#include "forms/storage/question_value.h"
#include "forms/storage/special_controls.h"
#include "forms/tables/tables.h"
#include "gsetup/questions/device_names.h"
#include "gsetup/questions/question_content.h"
#include "gsetup/save/event_log.h"
#include "gsetup/session/entry_snapshot.h"
#include "string_ids.h"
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

// Each variable at entry, by index, read once while the changes are collected: many questions share one.
std::vector<std::optional<PoolBuffer>> gVariablesAtEntry;

// A form set that arrived after setup opened had nothing at entry: its old values are those that it stores.
const PoolBuffer& GetVariableAtEntry(UINT32 Index) {
  if (Index >= gVariablesAtEntry.size())
    gVariablesAtEntry.resize(Index + 1);
  std::optional<PoolBuffer>& Cached = gVariablesAtEntry[Index];
  if (!Cached) {
    const ByteSpan AtEntry = GetEntryValue(Index);
    Cached = AtEntry.empty() ? ReadVariableByIndex(Index) : PoolBuffer::CopyOf(AtEntry);
  }
  return *Cached;
}

std::vector<UINT8> GetBytesAtEntry(const SETUP_CONTROL_RECORD& Control) {
  const PoolBuffer& AtEntry = GetVariableAtEntry(Control.VariableIndex);
  const ByteSpan Variable = AtEntry.Span();
  const ByteSpan FromQuestion = Variable.subspan(std::min<UINTN>(GetQuestionVarOffset(Control), Variable.size()));
  std::vector<UINT8> Bytes(GetQuestionWidth(Control));
  std::copy_n(FromQuestion.begin(), std::min(Bytes.size(), FromQuestion.size()), Bytes.begin());
  return Bytes;
}

std::u16string ShortenText(std::u16string_view Text, size_t Length) {
  constexpr std::u16string_view kEllipsis = u"...";
  if (Text.size() <= Length)
    return std::u16string(Text);
  return Length < kEllipsis.size() ? std::u16string(Text.substr(0, Length))
                                   : std::u16string(Text.substr(0, Length - kEllipsis.size())).append(kEllipsis);
}

// A line must fit the log's record whole, with its arrow, both values and its note: long values are shortened, the
// longer first.
std::u16string FormatChangeLine(const std::u16string& Prompt, const std::u16string& Old, const std::u16string& New,
                                const std::u16string& Note) {
  constexpr size_t kFrameLength = std::u16string_view(u" []->[]").size();
  const std::u16string Tail = Note.empty() ? u"" : FormatText(u" (%s)", Note.c_str());
  const size_t Room = kMaxChangeLineLength - std::min(Prompt.size() + kFrameLength + Tail.size(), kMaxChangeLineLength);
  const size_t Half = Room / 2;
  const size_t OldRoom = std::min(Old.size(), std::max(Half, Room - std::min(New.size(), Room)));
  const std::u16string Line =
      FormatText(u"%s [%s]->[%s]%s", Prompt, ShortenText(Old, OldRoom), ShortenText(New, Room - OldRoom), Tail);
  return Line.substr(0, kMaxChangeLineLength);
}

struct CHANGE_ROW {
  std::u16string Prompt;
  std::u16string Old;
  std::u16string New;
  EFI_HII_HANDLE HiiHandle;
  UINT32 VariableIndex;
  std::u16string Note;  // what a save does with the change that the values do not show

  std::u16string Line() const { return FormatChangeLine(Prompt, Old, New, Note); }
};

using ChangeRows = std::vector<CHANGE_ROW>;

// Whether each variable is locked, asked once while the changes are collected.
std::vector<std::optional<bool>> gLockedVariables;

bool IsLockedUntilRestart(UINT32 Index) {
  if (Index >= gLockedVariables.size())
    gLockedVariables.resize(Index + 1);
  std::optional<bool>& Locked = gLockedVariables[Index];
  if (!Locked)
    Locked = IsVariableLocked(Index);
  return *Locked;
}

// A change that no save can write before a restart says so; one whose question is hidden now is still written.
std::u16string GetChangeNote(const SETUP_CONTROL_RECORD& Control, bool IsHidden) {
  if (IsLockedUntilRestart(Control.VariableIndex))
    return GetHiiText(STR_CHANGE_AFTER_RESTART);
  return IsHidden ? GetHiiText(STR_HIDDEN_CHANGE) : u"";
}

void AddChangeLine(const SETUP_CONTROL_RECORD& Control, const std::u16string& Prompt, const std::u16string& Old,
                   const std::u16string& New, ChangeRows& Rows, bool IsHidden = false) {
  Rows.push_back({NameDevice(Prompt, Control.HiiHandle), Old, New, Control.HiiHandle, Control.VariableIndex,
                  GetChangeNote(Control, IsHidden)});
}

// The device where it has a name, else the form set that the driver published for it.
std::u16string GetDeviceName(EFI_HII_HANDLE HiiHandle) {
  const std::u16string Device = GetFormSetDeviceText(HiiHandle);
  return Device.empty() ? GetFormSetName(HiiHandle) : Device;
}

// Rows of two package lists that would read alike, as those of two cards that one driver serves, say whose they are.
void NameDevicesOfLikeRows(ChangeRows& Rows) {
  std::vector<bool> IsAlike(Rows.size());
  for (UINTN One = 0; One < Rows.size(); ++One) {
    for (UINTN Other = One + 1; Other < Rows.size(); ++Other) {
      if (Rows[One].HiiHandle != Rows[Other].HiiHandle && Rows[One].Line() == Rows[Other].Line())
        IsAlike[One] = IsAlike[Other] = true;
    }
  }
  for (UINTN Index = 0; Index < Rows.size(); ++Index) {
    if (const std::u16string Name = IsAlike[Index] ? GetDeviceName(Rows[Index].HiiHandle) : u""; !Name.empty())
      Rows[Index].Prompt = FormatText(u"%s (%s)", Rows[Index].Prompt.c_str(), Name.c_str());
  }
}

// The form set of another driver, whose driver keeps or refuses all its settings together; else the setting itself.
std::u16string GetChangeSubject(const CHANGE_ROW& Row) {
  return IsOtherDriversStore(Row.VariableIndex) ? GetFormSetName(Row.HiiHandle) : Row.Prompt;
}

// A one-of, check box, number or string that is not one of the engine's special rows.
bool IsSettingQuestion(const SETUP_CONTROL_RECORD& Control) {
  using enum CONTROL_KIND;
  return (Control.Kind == OneOf || Control.Kind == Checkbox || Control.Kind == Numeric || Control.Kind == String) &&
         GetConditionVariable(Control) == kNotSpecial;
}

bool IsHiddenNow(const SETUP_CONTROL_RECORD& Control) {
  return EvaluateControlCondition(Control) == CONDITION_STATE::Suppressed;
}

// A save writes every value of a variable, so a question that is hidden now is listed too.
void ListChange(const SETUP_CONTROL_RECORD& Control, ChangeRows& Lines) {
  const std::vector<UINT8> NewBytes = GetQuestionBytes(Control);
  const std::vector<UINT8> OldBytes = GetBytesAtEntry(Control);
  if (NewBytes.empty() || NewBytes == OldBytes || !IsSettingQuestion(Control))
    return;
  const std::u16string Old = FormatSettingValue(Control, OldBytes);
  const std::u16string New = FormatSettingValue(Control, NewBytes);
  if (Old != New)
    AddChangeLine(Control, GetSettingPrompt(Control), Old, New, Lines, IsHiddenNow(Control));
}

// A password is listed without its value, and only where a save writes it: a drive's takes effect at once.
void ListPasswordChange(const SETUP_CONTROL_RECORD& Control, ChangeRows& Lines) {
  if (Control.VariableIndex == kDriveSecurityVariableIndex || GetQuestionBytes(Control) == GetBytesAtEntry(Control))
    return;
  AddChangeLine(Control, GetSettingPrompt(Control), u"", u"", Lines, IsHiddenNow(Control));
}

// The boot and driver orders are edited as a whole, so each slot whose option changed is a line of its own.
struct OPTION_ORDER {
  UINT32 VariableIndex;
  BootOptionList& Options;
  const UINT16& Placeholder;
  std::u16string (*VariableName)(UINT16 Number);
};

const OPTION_ORDER kOptionOrders[] = {
    {kBootOrderVariableIndex, gBootOptions, gBootOptionPlaceholder, BootOptionVariableName},
    {kDriverOrderVariableIndex, gDriverOptions, gDriverOptionPlaceholder, DriverOptionVariableName},
};

const OPTION_ORDER* FindOptionOrder(const SETUP_CONTROL_RECORD& Control) {
  for (const OPTION_ORDER& Order : kOptionOrders) {
    if (Control.Kind == CONTROL_KIND::OneOf && Control.VariableIndex == Order.VariableIndex)
      return &Order;
  }
  return nullptr;
}

std::u16string GetOptionText(const OPTION_ORDER& Order, UINT16 Number) {
  if (Number == Order.Placeholder)
    return GetHiiText(STR_DISABLED);
  const BOOT_OPTION_RECORD* Option = FindOption(Order.Options, Number);
  return Option ? std::u16string(TrimTrailingBlanks(GetBootOptionName(*Option))) : FormatText(u"%04X", Number);
}

// Two options may have one name, as those of two sticks of one model do: then each says its number first, where a
// long line that is shortened keeps it.
std::u16string GetOptionTextBeside(const OPTION_ORDER& Order, UINT16 Number, std::optional<UINT16> Other) {
  const std::u16string Text = GetOptionText(Order, Number);
  if (!Other || *Other == Number || Number == Order.Placeholder || Text != GetOptionText(Order, *Other))
    return Text;
  return FormatText(u"%s: %s", Order.VariableName(Number).c_str(), Text.c_str());
}

std::optional<UINT16> NumberInSlot(const OptionOrder& Order, UINTN Slot) {
  return Slot < Order.size() ? std::optional(Order[Slot]) : std::nullopt;
}

// A slot changed when it holds another option, whatever the two are called.
void ListOrderChanges(const SETUP_CONTROL_RECORD& Control, const OPTION_ORDER& Order, ChangeRows& Lines) {
  const OptionOrder OldOrder = ParseOrder(GetVariableAtEntry(Order.VariableIndex).Span());
  const OptionOrder NewOrder = ParseOrder(CopyCachedVariable(Order.VariableIndex).Span());
  for (UINTN Slot = 0; Slot < std::max(OldOrder.size(), NewOrder.size()); ++Slot) {
    const std::optional<UINT16> Old = NumberInSlot(OldOrder, Slot);
    const std::optional<UINT16> New = NumberInSlot(NewOrder, Slot);
    if (Old == New)
      continue;
    AddChangeLine(Control, std::u16string(TrimTrailingBlanks(GetQuestionPrompt(Control, Slot + 1))),
                  Old ? GetOptionTextBeside(Order, *Old, New) : u"", New ? GetOptionTextBeside(Order, *New, Old) : u"",
                  Lines);
  }
}

std::u16string GetLegacyDeviceText(UINT16 Entry) {
  if (IsLegacyEntryDisabled(Entry))
    return GetHiiText(STR_DISABLED);
  for (const BOOT_OPTION_RECORD& Option : gBootOptions) {
    for (const LEGACY_GROUP_MEMBER& Member : Option.Members) {
      if (Member.BbsIndex == BbsIndexOf(Entry))
        return std::u16string(TrimTrailingBlanks(Member.Name));
    }
  }
  return FormatText(u"%d", BbsIndexOf(Entry));
}

// Each group of legacy devices against the group of its type at entry, slot by slot.
void ListLegacyOrderChanges(const SETUP_CONTROL_RECORD& Control, ChangeRows& Lines) {
  std::optional<std::vector<LEGACY_GROUP>> Old = ReadLegacyGroups(GetVariableAtEntry(kLegacyOrderVariableIndex).Span());
  const std::optional<std::vector<LEGACY_GROUP>> New =
      ReadLegacyGroups(CopyCachedVariable(kLegacyOrderVariableIndex).Span());
  if (!Old || !New)
    return;
  for (const LEGACY_GROUP& Group : *New) {
    const auto OldGroup =
        std::find_if(Old->begin(), Old->end(), [&](const auto& Each) { return Each.Type == Group.Type; });
    if (OldGroup == Old->end())
      continue;
    for (UINTN Slot = 0; Slot < std::min(Group.Entries.size(), OldGroup->Entries.size()); ++Slot) {
      const std::u16string OldText = GetLegacyDeviceText(OldGroup->Entries[Slot]);
      const std::u16string NewText = GetLegacyDeviceText(Group.Entries[Slot]);
      if (OldText != NewText)
        AddChangeLine(Control, std::u16string(TrimTrailingBlanks(GetQuestionPrompt(Control, Slot + 1))), OldText,
                      NewText, Lines);
    }
    Old->erase(OldGroup);
  }
}

}  // namespace

bool IsSettingsPage(const SETUP_PAGE_RECORD& Page) {
  if (!Page.IsPresent() || Page.FormId == 0)
    return false;
  // Another driver's form set holds settings of its own, which a save hands to that driver.
  const EFI_GUID& FormSet = GetPageFormSetGuid(Page);
  if (FormSet != kMainFormSetGuid && FormSet != kProcessorFormSetGuid)
    return true;
  return (!Page.Has(kPageDynamic) || Page.FormId == kProcessorFormId) &&
         std::count(std::begin(kUnlistedForms), std::end(kUnlistedForms), Page.FormId) == 0;
}

bool IsPlainSetting(const SETUP_CONTROL_RECORD& Control) {
  if (!IsSettingQuestion(Control))
    return false;
  const CONDITION_STATE State = EvaluateControlCondition(Control);
  return State == CONDITION_STATE::Normal || State == CONDITION_STATE::GrayedOut;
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

namespace {

ChangeRows CollectChangeRows() {
  gVariablesAtEntry.clear();
  gLockedVariables.clear();
  ChangeRows Lines;
  std::vector<const OPTION_ORDER*> ListedOrders;
  bool IsLegacyOrderListed = false;
  ForEachControl([&](const SETUP_CONTROL_RECORD& Control) {
    // The legacy devices' page is one of those that are otherwise left out, but a save writes their order.
    if (Control.Kind == CONTROL_KIND::OneOf && Control.VariableIndex == kLegacyOrderVariableIndex) {
      if (!IsLegacyOrderListed)
        ListLegacyOrderChanges(Control, Lines);
      IsLegacyOrderListed = true;
      return;
    }
    if (!IsSettingsPage(*GetPageRecord(Control.PageIndex)))
      return;
    if (const OPTION_ORDER* Order = FindOptionOrder(Control)) {
      if (std::find(ListedOrders.begin(), ListedOrders.end(), Order) == ListedOrders.end()) {
        ListOrderChanges(Control, *Order, Lines);
        ListedOrders.push_back(Order);
      }
    } else if (Control.Kind == CONTROL_KIND::Password) {
      ListPasswordChange(Control, Lines);
    } else {
      ListChange(Control, Lines);
    }
  });
  NameDevicesOfLikeRows(Lines);
  gVariablesAtEntry.clear();
  return Lines;
}

}  // namespace

std::vector<std::u16string> CollectChangeList() {
  std::vector<std::u16string> Lines;
  for (const CHANGE_ROW& Row : CollectChangeRows()) {
    if (std::u16string Line = Row.Line(); std::find(Lines.begin(), Lines.end(), Line) == Lines.end())
      Lines.push_back(std::move(Line));
  }
  return Lines;
}

std::vector<std::u16string> CollectChangedSubjects() {
  std::vector<std::u16string> Subjects;
  for (const CHANGE_ROW& Row : CollectChangeRows()) {
    if (std::u16string Subject = GetChangeSubject(Row);
        std::find(Subjects.begin(), Subjects.end(), Subject) == Subjects.end())
      Subjects.push_back(std::move(Subject));
  }
  return Subjects;
}

std::u16string GetFormSetName(EFI_HII_HANDLE HiiHandle) {
  EFI_STRING_ID Title = 0;
  EFI_STRING_ID Help = 0;
  if (EFI_ERROR(GetFormSetTitleAndHelp(HiiHandle, Title, Help)) || Title == 0)
    return {};
  return NameDevice(UpperCaseMacAddresses(GetHiiText(HiiHandle, Title)), HiiHandle);
}
