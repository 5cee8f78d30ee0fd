#include "forms/tables/tables.h"

#include "forms/ifr/opcodes.h"

std::vector<SETUP_PAGE_RECORD*> gPageTable;
std::vector<SETUP_VARIABLE_RECORD> gVariableTable;
std::vector<SETUP_FORMSET_ENTRY> gFormSetTable;

namespace {

struct INDEX_RANGE {
  UINTN First;
  UINTN Last;
};

// The engine's own variables, which no driver stands behind.
constexpr INDEX_RANGE kDirectVariables[] = {{1, 15}, {22, 25}, {47, 54}};

}  // namespace

SETUP_PAGE_RECORD* GetPageRecord(UINTN PageIndex) {
  return PageIndex < gPageTable.size() ? gPageTable[PageIndex] : nullptr;
}

SETUP_VARIABLE_RECORD* GetVariableRecord(UINTN VariableIndex) {
  return VariableIndex < gVariableTable.size() ? &gVariableTable[VariableIndex] : nullptr;
}

bool IsModalPage(UINTN PageIndex) {
  const SETUP_PAGE_RECORD* Page = GetPageRecord(PageIndex);
  return Page && Page->Has(kPageModal);
}

const EFI_GUID& GetPageFormSetGuid(const SETUP_PAGE_RECORD& Page) {
  static constexpr EFI_GUID kNone = {};
  return Page.FormSetIndex < gFormSetTable.size() ? gFormSetTable[Page.FormSetIndex].Guid : kNone;
}

std::span<SETUP_CONTROL_RECORD* const> GetPageControls(UINTN PageIndex) {
  const SETUP_PAGE_RECORD* Page = GetPageRecord(PageIndex);
  if (!Page || !Page->IsPresent())
    return {};
  return Page->Controls;
}

UINTN GetPageControlCount(UINTN PageIndex) {
  return GetPageControls(PageIndex).size();
}

SETUP_CONTROL_RECORD* GetPageControlRecord(UINTN PageIndex, UINTN ControlIndex) {
  const auto Controls = GetPageControls(PageIndex);
  return ControlIndex < Controls.size() ? Controls[ControlIndex] : nullptr;
}

std::optional<UINTN> FindPageControlByQuestionId(UINTN PageIndex, UINT16 QuestionId) {
  const auto Controls = GetPageControls(PageIndex);
  for (UINTN Index = 0; Index < Controls.size(); ++Index) {
    if (IsQuestionOpcode(Controls[Index]->Opcode) && Controls[Index]->QuestionId == QuestionId)
      return Index;
  }
  return std::nullopt;
}

SETUP_PAGE_RECORD* FindPageByForm(const EFI_GUID& FormSetGuid, UINT16 FormId) {
  for (SETUP_PAGE_RECORD* Page : gPageTable) {
    if (Page->IsPresent() && Page->FormId == FormId && GetPageFormSetGuid(*Page) == FormSetGuid)
      return Page;
  }
  return nullptr;
}

SETUP_PAGE_RECORD* FindPageByFormSetGuid(const EFI_GUID& FormSetGuid) {
  for (SETUP_PAGE_RECORD* Page : gPageTable) {
    if (Page->IsPresent() && GetPageFormSetGuid(*Page) == FormSetGuid)
      return Page;
  }
  return nullptr;
}

bool IsDirectVariable(UINTN VariableIndex) {
  for (const INDEX_RANGE& Range : kDirectVariables) {
    if (VariableIndex >= Range.First && VariableIndex <= Range.Last)
      return true;
  }
  const SETUP_VARIABLE_RECORD* Variable = GetVariableRecord(VariableIndex);
  return Variable && (Variable->Flags & kVariableEfiStore) != 0;
}
