/*
 * Turns one repeated control of a form into a row for each counted entry on offer, and finds the
 * texts of gotos that are named after such an entry. ExpandRepeatedControl resolves the variable
 * that counts, filters the entries and tailors copies of the control, writing the entry or slot
 * into each copy's condition. GetSpecialLabels later takes the number back out of the condition
 * and looks up the boot entry, drive, page or driver text. Both number the dynamic pages through
 * the same search of gPageTable, so a row's text and its target agree as long as the table does
 * not change in between.
 */
#include "gsetup/questions/special_controls.h"

#include <algorithm>
#include <tuple>

#include "engine/boot/boot_menu_entries.h"
#include "engine/boot/option_questions.h"
#include "engine/health/driver_health.h"
#include "engine/legacy/bbs_table.h"
#include "engine/legacy/legacy_order.h"
#include "engine/password/drive_password.h"
#include "engine/support/device_paths.h"
#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "engine/support/strings.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "forms/browser/callbacks.h"
#include "forms/loader/form_sets.h"
#include "forms/storage/form_set_driver.h"
#include "forms/storage/special_controls.h"
#include "forms/tables/tables.h"
#include "gsetup/questions/device_names.h"
#include "platform/byte_reader.h"
#include "string_ids.h"

namespace {

// Counts come from variables that others can write.
constexpr UINT16 kMaxCopies = 256;

// Tells a driver that its repeated control is about to be counted.
constexpr UINT64 kAboutToCount = -2;

struct BBS_GROUP_LABEL {
  UINT16 DeviceType;
  EFI_STRING_ID Label;
};

constexpr BBS_GROUP_LABEL kBbsGroupLabels[] = {
    {BBS_FLOPPY, STR_BBS_FLOPPY_PRIORITIES},  {BBS_HARDDISK, STR_BBS_HARD_DRIVE_PRIORITIES},
    {BBS_CDROM, STR_BBS_CDROM_PRIORITIES},    {BBS_PCMCIA, STR_BBS_PCMCIA_PRIORITIES},
    {BBS_USB, STR_BBS_USB_PRIORITIES},        {BBS_EMBED_NETWORK, STR_BBS_NETWORK_PRIORITIES},
    {BBS_BEV_DEVICE, STR_BBS_BEV_PRIORITIES},
};

// The n-th element that satisfies the predicate, or null.
template <typename Range, typename Predicate>
auto* FindNth(Range& Elements, UINTN Position, Predicate Matches) {
  // Position counts down only on elements that match, because && skips the decrement for the
  // others. With position 1 and matches at indexes 2 and 5, the first match lowers it to 0 and the
  // second is found.
  const auto Found = std::find_if(Elements.begin(), Elements.end(),
                                  [&](const auto& Each) { return Matches(Each) && Position-- == 0; });
  return Found == Elements.end() ? nullptr : &*Found;
}

// The position counts present dynamic pages alone, so it shifts when an earlier one goes and is no
// lasting id of a page.
SETUP_PAGE_RECORD* FindDynamicPage(UINTN Position) {
  auto* Found =
      FindNth(gPageTable, Position, [](const auto* Page) { return Page->IsPresent() && Page->Has(kPageDynamic); });
  // FindNth points at the table's element, which is itself a pointer, hence the second
  // dereference.
  return Found ? *Found : nullptr;
}

// A null string gives no labels at all, which differs from labels whose Help is unset.
std::optional<SPECIAL_LABELS> LabelsFrom(const PoolString& Prompt) {
  return Prompt ? std::optional(SPECIAL_LABELS{Prompt.get()}) : std::nullopt;
}

// The variable holds a count and, from byte 4, entries of a package list, a prompt and a help text.
std::optional<SPECIAL_LABELS> GetDriverLabels(UINTN Entry) {
  constexpr UINTN kFirstEntry = 4;
  constexpr UINTN kEntrySize = 12;
  const PoolBuffer Table = ReadVariableByIndex(kDynamicLabelsVariableIndex);
  ByteReader Reader(Table.Span());
  const UINT16 Count = Reader.U16();
  // Entry 2 starts at byte 4 + 2 * 12 = 28: eight bytes of handle on a 64-bit platform, then two
  // ids of two bytes.
  Reader.Seek(kFirstEntry + Entry * kEntrySize);
  const auto Handle = Reader.Read<EFI_HII_HANDLE>();
  const EFI_STRING_ID Prompt = Reader.U16();
  const EFI_STRING_ID Help = Reader.U16();
  // One test after the reads covers both a table that is too short and an entry past the count, so
  // nothing that was read is used before it passes.
  if (Entry >= Count || !Reader.Ok())
    return std::nullopt;
  return SPECIAL_LABELS{GetHiiText(Handle, Prompt), GetHiiText(Handle, Help)};
}

std::optional<SPECIAL_LABELS> GetLegacyGroupLabels(UINTN Entry) {
  const BOOT_OPTION_RECORD* Group = FindLegacyGroupOption(Entry);
  if (!Group)
    return std::nullopt;
  const UINT16 DeviceType = GetBbsDeviceType(*Group);

  EFI_STRING_ID Label = STR_BBS_UNKNOWN_PRIORITIES;
  for (const BBS_GROUP_LABEL& Row : kBbsGroupLabels) {
    if (Row.DeviceType == DeviceType)
      Label = Row.Label;
  }
  // Such a group has the device type of the other hard disks and only its description tells it
  // apart, so this has to come after the table has set the label.
  if (DeviceType == BBS_HARDDISK && Group->Description == u"USB")
    Label = STR_BBS_USB_PRIORITIES;
  return SPECIAL_LABELS{GetHiiText(Label)};
}

std::u16string GetDynamicPageTitle(const SETUP_PAGE_RECORD& Page) {
  const std::u16string Title = GetHiiText(Page.HiiHandle, Page.Title);
  if (!Title.empty())
    return UpperCaseMacAddresses(Title);
  // A page without a title of its own goes by the title of its form set.
  EFI_STRING_ID FormSetTitle = 0;
  EFI_STRING_ID Help = 0;
  GetFormSetTitleAndHelp(Page.HiiHandle, FormSetTitle, Help);
  return UpperCaseMacAddresses(GetHiiText(Page.HiiHandle, FormSetTitle));
}

// One driver may publish the same form set for several devices; the device then tells the entries apart.
std::optional<SPECIAL_LABELS> GetDynamicPageLabels(UINTN Entry) {
  const SETUP_PAGE_RECORD* Page = FindDynamicPage(Entry);
  if (!Page)
    return std::nullopt;
  std::u16string Title = GetDynamicPageTitle(*Page);
  // Compares the finished titles, so pages that fall back to the same form set title count as
  // shared too. The page itself is left out, or its title would match itself.
  const bool IsShared = std::any_of(gPageTable.begin(), gPageTable.end(), [&](const SETUP_PAGE_RECORD* Other) {
    return Other != Page && Other->IsPresent() && Other->Has(kPageDynamic) && GetDynamicPageTitle(*Other) == Title;
  });
  // The device is looked up for a shared title alone. If it has no text the plain title stays, and
  // two rows can then read alike.
  if (const std::u16string Device = IsShared ? GetFormSetDeviceText(Page->HiiHandle) : u""; !Device.empty())
    Title = FormatText(u"%s (%s)", Title.c_str(), Device.c_str());
  // The help comes from the form set even where the page has its own title.
  EFI_STRING_ID FormSetTitle = 0;
  EFI_STRING_ID Help = 0;
  GetFormSetTitleAndHelp(Page->HiiHandle, FormSetTitle, Help);
  return SPECIAL_LABELS{Title, GetHiiText(Page->HiiHandle, Help)};
}

UINT16 CountEntries(UINT32 VariableIndex) {
  const SETUP_VARIABLE_RECORD* Variable = GetVariableRecord(VariableIndex);
  // This variable holds the language codes as text, and its first two bytes would pass for a huge
  // count. A single row is enough to choose the language.
  if (Variable && TextView(Variable->Name) == u"PlatformLangCodes")
    return 1;
  // Starts at 0, so a variable that yields nothing gives no rows.
  UINT16 Count = 0;
  GetCachedValue(VariableIndex, 0, sizeof(Count), &Count);
  return std::min(Count, kMaxCopies);
}

// The count and the loaded options are separate, so an entry within the count is still held
// against the size of the list before it serves as an index.
bool IsEntryOffered(UINT32 CountVariable, UINT16 Entry) {
  switch (CountVariable) {
    // A disabled option keeps a row, or it could never be enabled beside the others again.
    case kBootOptionCountVariableIndex: return Entry < gBootOptions.size() && !gBootOptions[Entry].IsHidden();
    case kBootMenuCountVariableIndex: return !IsBootMenuEntryDisabled(Entry) && GetBootMenuEntryName(Entry);
    case kDriverOptionCountVariableIndex: return Entry < gDriverOptions.size() && !gDriverOptions[Entry].IsHidden();
    default: return true;
  }
}

// The copy edits one slot of an order, and offers the choices that the engine knows.
void TailorOneOf(SETUP_CONTROL_RECORD& Copy, SPECIAL_ACTION Action, UINT16 Slot) {
  SetConditionCompareValue(Copy, Slot);
  // Slot 2 lies at byte 4 of the order, whose elements are 16 bits wide.
  Copy.VariableOffset = Slot * sizeof(UINT16);
  switch (Action) {
    case SPECIAL_ACTION::BootOptions: BuildBootOrderOptions(Copy, Slot); break;
    case SPECIAL_ACTION::Language: BuildLanguageOptions(Copy); break;
    case SPECIAL_ACTION::LegacyGroup: BuildLegacyPriorityOptions(Copy, Slot); break;
    case SPECIAL_ACTION::DriverOptions: BuildDriverOrderOptions(Copy, Slot); break;
    default: break;
  }
}

// False when the entry has gone.
bool TailorGoto(SETUP_CONTROL_RECORD& Copy, SPECIAL_ACTION Action, UINT16 Entry) {
  SetConditionCompareValue(Copy, Entry);
  if (Action != SPECIAL_ACTION::DynamicPage)
    return true;
  SETUP_PAGE_RECORD* Target = FindDynamicPage(Entry);
  if (Target) {
    Copy.TargetPage = Target->PageId;
    // This writes to the shared page table, not to the copy: the page takes the one that holds the
    // row as its parent.
    Target->ParentPage = Copy.PageIndex;
  }
  return Target != nullptr;
}

}  // namespace

std::vector<CONTROL_COPY> ExpandRepeatedControl(const SETUP_CONTROL_RECORD& Control) {
  const CONDITION_QUESTION Counter = ResolveConditionQuestion(Control);
  const SPECIAL_ACTION Action = Counter.Special->Action;
  // The driver hears of it before the count is read, since it may change the variable in answer.
  if (Counter.Special->Flags & kSpecialCallsDriverFirst)
    CallConfigAccessChanged(Control.HiiHandle, Counter.QuestionId, kAboutToCount);
  if (Action == SPECIAL_ACTION::DynamicPage)
    gDynamicParentPage = Control.PageIndex;

  std::vector<CONTROL_COPY> Copies;
  const UINT16 Count = CountEntries(Counter.VariableIndex);
  for (UINT16 Entry = 0; Entry < Count; ++Entry) {
    if (!IsEntryOffered(Counter.VariableIndex, Entry))
      continue;
    auto Copy = std::make_unique<SETUP_CONTROL_RECORD>(Control);
    // Position counts the copies so far, Entry the place in the counted list, and they part once
    // an entry is skipped. With three entries and the second not on offer, one-of copies edit
    // slots 0 and 1, gotos carry entries 0 and 2, and both kinds are numbered 1 and 2.
    const auto Position = static_cast<UINT16>(Copies.size());
    if (Control.Kind == CONTROL_KIND::OneOf)
      TailorOneOf(*Copy, Action, Position);
    else if (!TailorGoto(*Copy, Action, Entry))
      continue;
    // The number follows the copies kept, so a goto whose page has gone leaves no gap.
    Copies.push_back({std::move(Copy), static_cast<UINT16>(Position + 1)});
  }
  return Copies;
}

bool IsSameCopy(const SETUP_CONTROL_RECORD& One, const SETUP_CONTROL_RECORD& Other) {
  const auto Fields = [](const SETUP_CONTROL_RECORD& Control) {
    // Opcode pointers are compared as offsets into the control's own code, since equal copies can
    // hold their bytes at different addresses. A null pointer stays distinct from offset 0.
    const auto Place = [&](const EFI_IFR_OP_HEADER* Opcode) {
      return Opcode ? std::optional<UINTN>(Control.Code.OffsetOf(Opcode)) : std::nullopt;
    };
    return std::tuple(Control.HiiHandle, Control.Kind, Control.Flags, Control.PageIndex, Control.QuestionId,
                      Control.Prompt, Control.Help, Control.DevicePathId, Control.FirstIdentity, Control.SecondIdentity,
                      Control.VariableIndex, Control.VariableOffset, Control.TargetPage, Control.TargetQuestionId,
                      Place(Control.Opcode), Place(Control.Condition));
  };
  const auto SameBytes = [](ByteSpan A, ByteSpan B) { return std::equal(A.begin(), A.end(), B.begin(), B.end()); };
  const auto SameDefault = [](const CONTROL_DEFAULT& A, const CONTROL_DEFAULT& B) {
    return A.StoreId == B.StoreId && A.Value == B.Value;
  };
  return Fields(One) == Fields(Other) && SameBytes(One.Code.Bytes(), Other.Code.Bytes()) &&
         One.ManufacturingDefault == Other.ManufacturingDefault && One.StandardDefault == Other.StandardDefault &&
         std::equal(One.Defaults.begin(), One.Defaults.end(), Other.Defaults.begin(), Other.Defaults.end(),
                    SameDefault);
}

std::optional<SPECIAL_LABELS> GetSpecialLabels(const SETUP_CONTROL_RECORD& Control) {
  const SPECIAL_CONTROL_RECORD* Special = nullptr;
  // Special stays null for a control that is no submenu, so the test of Entry below has to come
  // before the pointer is followed.
  const UINT16 Entry = Control.IsSubmenu() ? GetConditionVariable(Control, &Special) : kNotSpecial;
  if (Entry == kNotSpecial || !(Special->Flags & kSpecialRunsAction))
    return std::nullopt;
  switch (Special->Action) {
    case SPECIAL_ACTION::BootOptions: return LabelsFrom(GetBootMenuEntryName(Entry));
    case SPECIAL_ACTION::DriverCallback: return GetDriverLabels(Entry);
    case SPECIAL_ACTION::LegacyGroup: return GetLegacyGroupLabels(Entry);
    case SPECIAL_ACTION::DriveSecurity: return LabelsFrom(GetHiiString(GetSecurityDriveLabel(Entry)));
    case SPECIAL_ACTION::DynamicPage: return GetDynamicPageLabels(Entry);
    case SPECIAL_ACTION::DriverHealth: return LabelsFrom(GetDriverHealthText(Entry));
    case SPECIAL_ACTION::ControllerHealth: return LabelsFrom(GetControllerHealthText(Entry));
    default: return std::nullopt;
  }
}
