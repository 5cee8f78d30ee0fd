#include "forms/parser/form_set_parser.h"

#include "forms/browser/form_browser.h"
#include "forms/ifr/opcodes.h"
#include "forms/loader/form_sets.h"
#include "forms/loader/page_rules.h"
#include "forms/parser/form_parser.h"
#include "forms/parser/parse_errors.h"
#include "forms/parser/root_page.h"
#include "forms/parser/var_stores.h"
#include "forms/tables/setup_data.h"
#include "forms/tables/table_storage.h"
#include "forms/tables/tables.h"
#include "platform/byte_reader.h"
#include "string_ids.h"

namespace {

// Like the driver-health form set, this one is shown only to a caller of SendForm that asks for it.
constexpr EFI_GUID kUnlistedFormSetGuid = "337F4407-5AEE-4B83-B2A7-4EADCA3088CD"_guid;
constexpr UINTN kControlLimit = 0xFFFD;

bool IsMeantForSetup(const FORM_SET_SOURCE& Source) {
  const auto* FormSet = IfrAs<EFI_IFR_CLASSED_FORM_SET>(Source.Opcode());
  if (!FormSet || (FormSet->Flags & EFI_IFR_CLASSED_FORM_SET::kClassCountMask) == 0)
    return false;
  return FormSet->FirstClassGuid == kPlatformSetupFormSetGuid || FormSet->FirstClassGuid == kDriverHealthFormSetGuid;
}

bool HasFormMapWithoutMethod(const FORM_SET_SOURCE& Source) {
  for (const EFI_IFR_OP_HEADER* Form : Source.Forms) {
    if (Form->OpCode == IfrOp::FormMap && IfrTail<EFI_IFR_FORM_MAP>(Form).size() < sizeof(EFI_IFR_FORM_MAP_METHOD))
      return true;
  }
  return false;
}

bool HasBuiltinPages(const EFI_GUID& FormSetGuid) {
  const BUILTIN_TABLES& Builtin = GetBuiltinTables();
  for (const BUILTIN_PAGE& Page : Builtin.Pages) {
    if (Builtin.FormSets[Page.Record.FormSetIndex].Guid == FormSetGuid)
      return true;
  }
  return false;
}

UINT16 FindOrAddFormSetEntry(const SETUP_FORMSET_ENTRY& Entry) {
  UINT16 Index = 0;
  while (Index < gFormSetTable.size() && gFormSetTable[Index] != Entry)
    ++Index;
  if (Index == gFormSetTable.size())
    gFormSetTable.push_back(Entry);
  return Index;
}

SETUP_PAGE_RECORD* FindVacantPage(UINT16 FormSetIndex, UINT16 FormId) {
  for (SETUP_PAGE_RECORD* Page : gPageTable) {
    if (Page->PageId != 0 && !Page->IsPresent() && Page->FormSetIndex == FormSetIndex && Page->FormId == FormId)
      return Page;
  }
  return nullptr;
}

void ReadFormTitle(const EFI_IFR_OP_HEADER* Form, SETUP_PAGE_RECORD& Page) {
  Page.Title = GetIfrTitleId(Form);
  if (Form->OpCode != IfrOp::FormMap)
    return;
  for (ByteReader Reader(IfrTail<EFI_IFR_FORM_MAP>(Form)); Reader.Remaining() >= sizeof(EFI_IFR_FORM_MAP_METHOD);) {
    const bool IsFirst = Reader.Offset() == 0;
    const auto Method = Reader.Read<EFI_IFR_FORM_MAP_METHOD>();
    const bool IsStandard = Method.Identifier == kStandardFormGuid;
    if (IsFirst || IsStandard)
      Page.Title = Method.Title;
    if (IsStandard) {
      Page.Flags |= kPageStandardMap;
      return;
    }
  }
}

SETUP_PAGE_RECORD& PlacePage(const FORM_SET_SOURCE& Source, const EFI_IFR_OP_HEADER* Form) {
  const UINT16 FormSetIndex = FindOrAddFormSetEntry(Source.Entry);
  SETUP_PAGE_RECORD* Vacant = FindVacantPage(FormSetIndex, GetFormId(Form));
  SETUP_PAGE_RECORD& Page = Vacant ? *Vacant : AddPageRecord();
  Page.HiiHandle = Source.HiiHandle;
  Page.FormSetIndex = FormSetIndex;
  Page.FormId = GetFormId(Form);
  // The page rules run only when setup opens, so a page that they hid stays hidden.
  Page.Flags &= kPageHidden;
  ReadFormTitle(Form, Page);
  return Page;
}

// The form of its own form set that a REF leads to, if it stays in that form set.
std::optional<UINT16> GetLocalTarget(const EFI_IFR_OP_HEADER* Opcode, const EFI_GUID& OwnFormSet) {
  const auto* Ref = Opcode->OpCode == IfrOp::Ref ? IfrAs<EFI_IFR_REF>(Opcode) : nullptr;
  const auto* Ref3 = IfrAs<EFI_IFR_REF3>(Opcode);
  const auto* Ref4 = IfrAs<EFI_IFR_REF4>(Opcode);
  if (!Ref || (Ref3 && Ref3->FormSetId != EFI_GUID{} && Ref3->FormSetId != OwnFormSet) ||
      (Ref4 && Ref4->DevicePath != 0))
    return std::nullopt;
  return UINT16{Ref->FormId};
}

// For each form, the position of its parent: the last form that leads to it, else the first form.
std::vector<UINTN> BuildFormHierarchyTable(const FORM_SET_SOURCE& Source) {
  const UINTN Count = Source.Forms.size();
  std::vector<UINTN> Parents(Count);
  for (UINTN From = 0; From < Count; ++From) {
    for (const EFI_IFR_OP_HEADER* Opcode : IfrScope(Source.Forms[From])) {
      const auto Target = GetLocalTarget(Opcode, Source.Entry.Guid);
      for (UINTN To = 1; Target && To < Count; ++To) {
        if (To != From && GetFormId(Source.Forms[To]) == *Target)
          Parents[To] = From;
      }
    }
  }
  // A chain of parents that never reaches the first form is a cycle.
  for (UINTN Form = 1; Form < Count; ++Form) {
    UINTN Ancestor = Form;
    for (UINTN Steps = 0; Ancestor != 0 && Steps < Count; ++Steps)
      Ancestor = Parents[Ancestor];
    if (Ancestor != 0)
      Parents[Form] = 0;
  }
  return Parents;
}

void MarkTopPageOfAddedFormSet(FORM_SET_SOURCE& Source, SETUP_PAGE_RECORD& Page) {
  const EFI_GUID& Guid = Source.Entry.Guid;
  const bool IsListed = Guid != kDriverHealthFormSetGuid && Guid != kUnlistedFormSetGuid;
  Page.Title = Source.FormSet().Title;
  Page.Flags |= kPageHidden;
  if (!gSendFormHandles.empty()) {
    if (gSendFormGuid ? *gSendFormGuid == Guid : IsListed)
      Page.Flags &= ~kPageHidden;
  } else if (IsListed) {
    Page.Flags |= kPageDynamic;
    Page.ParentPage = gDynamicParentPage;
    Source.Counted = true;
  }
}

}  // namespace

EFI_STATUS ParseFormSet(FORM_SET_SOURCE& Source) {
  Source.Parsed = true;
  if (!IsMeantForSetup(Source) || Source.Forms.empty())
    return EFI_ABORTED;
  if (HasFormMapWithoutMethod(Source))
    return EFI_INVALID_PARAMETER;
  if (gPageTable.size() + Source.Forms.size() >= kNoPage)
    return EFI_OUT_OF_RESOURCES;

  EnsureSetupVariable(Source.Entry.Guid);
  ParseVarStores(Source);

  const UINTN FormerPageCount = gPageTable.size();
  std::vector<SETUP_PAGE_RECORD*> Pages;
  for (const EFI_IFR_OP_HEADER* Form : Source.Forms)
    Pages.push_back(&PlacePage(Source, Form));

  const std::vector<UINTN> Parents = BuildFormHierarchyTable(Source);
  for (UINTN Form = 0; Form < Pages.size(); ++Form) {
    SETUP_PAGE_RECORD& Page = *Pages[Form];
    const bool WasMadeTopLevel = Page.PageId < FormerPageCount && Page.ParentPage == 0 && MatchesTopLevelPageRule(Page);
    Page.ParentPage = Form == 0 || WasMadeTopLevel ? 0 : Pages[Parents[Form]]->PageId;
    ParseForm(Source, Source.Forms[Form], Page);
    if (Page.Controls.size() > kControlLimit)
      ReportFatalParseError(STR_TOO_MANY_CONTROLS);
  }

  SETUP_PAGE_RECORD& TopPage = *Pages.front();
  if (!HasBuiltinPages(Source.Entry.Guid))
    MarkTopPageOfAddedFormSet(Source, TopPage);
  if (TopPage.PageId >= FormerPageCount)
    AddTopLevelEntry(TopPage);
  return EFI_SUCCESS;
}
