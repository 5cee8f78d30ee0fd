#include "forms/loader/builtin_pages.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "forms/ifr/opcodes.h"
#include "forms/loader/page_rules.h"
#include "forms/parser/form_parser.h"
#include "forms/parser/form_set_parser.h"
#include "forms/parser/root_page.h"
#include "forms/parser/var_stores.h"
#include "forms/tables/setup_data.h"
#include "forms/tables/table_storage.h"
#include "forms/tables/tables.h"

namespace {

// The stored root page speaks of a form set of its own: a package header, a FORM_SET without classes, then the REFs.
constexpr UINTN kFirstRootOpcodeOffset = sizeof(EFI_HII_PACKAGE_HEADER) + sizeof(EFI_IFR_FORM_SET) + 1;

// What becomes of one built-in page.
struct PAGE_PLAN {
  const BUILTIN_PAGE* Stored = nullptr;
  FORM_SET_SOURCE* Source = nullptr;  // null when its form set is absent
  bool IsOutdated = false;
  UINT16 Index = 0;  // in the merged table
  // The stored controls linked to the published package, once it is known to match.
  std::vector<SETUP_CONTROL_RECORD> Controls;
};

FORM_SET_SOURCE* FindFormPage(const SETUP_PAGE_RECORD& Page) {
  const auto IsThisForm = [&](const EFI_IFR_OP_HEADER* Form) { return GetFormId(Form) == Page.FormId; };
  for (FORM_SET_SOURCE& Source : gFormSetSources) {
    if (Source.Entry == gFormSetTable[Page.FormSetIndex] &&
        std::any_of(Source.Forms.begin(), Source.Forms.end(), IsThisForm))
      return &Source;
  }
  return nullptr;
}

// The control with its opcodes found in the published package; nothing when they are not where the setup data has them.
std::optional<SETUP_CONTROL_RECORD> LinkControl(const BUILTIN_CONTROL& Stored, const FORM_SET_SOURCE& Source) {
  const auto OpcodeAt = [&](UINT64 Offset) { return Source.Code.OpcodeAt(Offset - sizeof(EFI_HII_PACKAGE_HEADER)); };
  SETUP_CONTROL_RECORD Control = Stored.Record;
  Control.HiiHandle = Source.HiiHandle;
  Control.Code = Source.Code;
  if (Stored.OpcodeOffset != 0 && !(Control.Opcode = OpcodeAt(Stored.OpcodeOffset)))
    return std::nullopt;
  if (const auto* Question = GetQuestionHeader(Control.Opcode); Question && Question->QuestionId != Control.QuestionId)
    return std::nullopt;
  if (Stored.ConditionOffset == 0 || Control.Kind == CONTROL_KIND::Rule)
    return Control;

  Control.Condition = OpcodeAt(Stored.OpcodeOffset + static_cast<UINT64>(Stored.ConditionOffset));
  const bool Fits =
      Control.Opcode ? IsConditionOpcode(Control.Condition) && Source.Code.Encloses(Control.Condition, Control.Opcode)
                     : IsConditionOpcode(Control.Condition) || IsCheckOpcode(Control.Condition);
  return Fits ? std::optional(std::move(Control)) : std::nullopt;
}

// The page's controls linked to the published package; nothing when the form set has changed since the build.
std::optional<std::vector<SETUP_CONTROL_RECORD>> LinkPage(const BUILTIN_PAGE& Page, const FORM_SET_SOURCE& Source) {
  const auto& Fingerprints = GetBuiltinTables().Fingerprints;
  const UINTN Fingerprint = Page.Record.FormSetIndex - UINTN{1};
  if (Fingerprint >= Fingerprints.size() || Fingerprints[Fingerprint].PackageLength != Source.PackageLength())
    return std::nullopt;
  std::vector<SETUP_CONTROL_RECORD> Controls;
  Controls.reserve(Page.Controls.size());
  for (const BUILTIN_CONTROL& Stored : Page.Controls) {
    std::optional<SETUP_CONTROL_RECORD> Control = LinkControl(Stored, Source);
    if (!Control)
      return std::nullopt;
    Controls.push_back(std::move(*Control));
  }
  return Controls;
}

std::vector<PAGE_PLAN> PlanPages() {
  std::vector<PAGE_PLAN> Plans;
  for (const BUILTIN_PAGE& Page : GetBuiltinTables().Pages)
    Plans.push_back({.Stored = &Page, .Source = Page.Record.PageId != 0 ? FindFormPage(Page.Record) : nullptr});
  for (PAGE_PLAN& Plan : Plans) {
    if (!Plan.Source || Plan.IsOutdated)
      continue;
    if (auto Controls = LinkPage(*Plan.Stored, *Plan.Source)) {
      Plan.Controls = std::move(*Controls);
      continue;
    }
    for (PAGE_PLAN& Sibling : Plans)
      Sibling.IsOutdated |= Sibling.Source == Plan.Source;
  }
  return Plans;
}

SETUP_PAGE_RECORD& CopyPage(PAGE_PLAN& Plan) {
  SETUP_PAGE_RECORD& Page = AddPageRecord();
  const UINT16 PageId = Page.PageId;
  Page = Plan.Stored->Record;
  Page.PageId = PageId;
  if (!Plan.Source)
    return Page;

  Plan.Source->Parsed = true;
  Page.HiiHandle = Plan.Source->HiiHandle;
  for (SETUP_CONTROL_RECORD& Linked : std::exchange(Plan.Controls, {})) {
    SETUP_CONTROL_RECORD& Control = AddControlRecord(Page, std::move(Linked));
    if (IsQuestionOpcode(Control.Opcode))
      BindBuiltinQuestionStorage(*Plan.Source, Control);
  }
  CompletePage(Page);
  return Page;
}

void CopyRootControls(std::span<const PAGE_PLAN> Plans) {
  std::vector<const FORM_SET_SOURCE*> EntrySources;
  UINTN TopLevelCount = 0;
  for (const PAGE_PLAN& Plan : Plans.subspan(1)) {
    if (Plan.Stored->Record.ParentPage != 0)
      continue;
    ++TopLevelCount;
    if (Plan.Source)
      EntrySources.push_back(Plan.Source);
  }
  ResetTopLevelEntries(TopLevelCount);

  for (const BUILTIN_CONTROL& Stored : Plans.front().Stored->Controls) {
    SETUP_CONTROL_RECORD& Control = AddControlRecord(*gPageTable.front(), Stored.Record);
    Control.Flags &= ~kControlVisible;
    const UINTN Entry = (Stored.OpcodeOffset - kFirstRootOpcodeOffset) / sizeof(EFI_IFR_REF);
    if (Entry < EntrySources.size()) {
      const FORM_SET_SOURCE& Source = *EntrySources[Entry];
      Control.HiiHandle = Source.HiiHandle;
      GiveEntryOpcode(Control, Source.FormSet().Title, Source.FormSet().Help);
    } else if (Control.Kind == CONTROL_KIND::None && !EntrySources.empty()) {
      Control.HiiHandle = EntrySources.back()->HiiHandle;
    }
  }
}

void PlacePage(PAGE_PLAN& Plan) {
  if (!Plan.IsOutdated) {
    const SETUP_PAGE_RECORD& Page = CopyPage(Plan);
    Plan.Index = Page.PageId;
    if (MatchesTopLevelPageRule(Page))
      GiveEntryOpcode(AddTopLevelEntry(Page), Page.Title, 0);
    return;
  }
  if (!Plan.Source->Parsed)
    ParseFormSet(*Plan.Source);
  if (const SETUP_PAGE_RECORD* Compiled = FindPageByForm(Plan.Source->Entry.Guid, Plan.Stored->Record.FormId))
    Plan.Index = Compiled->PageId;
}

// Compiled form sets shift the pages behind them, so the page numbers in the copies are translated.
void RenumberPages(std::span<const PAGE_PLAN> Plans) {
  for (const PAGE_PLAN& Plan : Plans) {
    SETUP_PAGE_RECORD& Page = *gPageTable[Plan.Index];
    if (Plan.IsOutdated || Page.HiiHandle != (Plan.Source ? Plan.Source->HiiHandle : nullptr))
      continue;
    Page.ParentPage = Plans[Plan.Stored->Record.ParentPage].Index;
    for (UINTN Position = 0; Position < std::min(Page.Controls.size(), Plan.Stored->Controls.size()); ++Position) {
      UINT16& Target = Page.Controls[Position]->TargetPage;
      Target = Target < Plans.size() ? Plans[Target].Index : kNoPage;
    }
  }
}

}  // namespace

void MergeBuiltinPages() {
  std::vector<PAGE_PLAN> Plans = PlanPages();
  if (Plans.empty()) {
    AddPageRecord();
    ResetTopLevelEntries(0);
    return;
  }
  CopyPage(Plans.front());
  CopyRootControls(Plans);
  for (PAGE_PLAN& Plan : std::span(Plans).subspan(1))
    PlacePage(Plan);
  RenumberPages(Plans);

  // Stores that no built-in question uses still belong to their driver, which may ask the browser for them.
  for (const PAGE_PLAN& Plan : Plans) {
    if (Plan.Source && !Plan.IsOutdated && Plan.Source->VarStores.empty())
      ParseVarStores(*Plan.Source);
  }
}
