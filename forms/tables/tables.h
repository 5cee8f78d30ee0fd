// The current page, variable and form-set tables: the built-in ones until the form sets are loaded, then the merged.
//
// Page and control records keep their addresses until the next load or FreeDynamicPages, also when their form set is
// removed or updated; the controls of a removed form set are blank (no handle, no opcode) until they are reused.
// Variable records move when a form set is added: hold their index.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "forms/tables/records.h"
#include "platform/uefi/status.h"

extern std::vector<SETUP_PAGE_RECORD*> gPageTable;  // page 0 is the root page
extern std::vector<SETUP_VARIABLE_RECORD> gVariableTable;
extern std::vector<SETUP_FORMSET_ENTRY> gFormSetTable;

// Null past the end of their table.
SETUP_PAGE_RECORD* GetPageRecord(UINTN PageIndex);
SETUP_VARIABLE_RECORD* GetVariableRecord(UINTN VariableIndex);

bool IsModalPage(UINTN PageIndex);

// All zero for a page without a form-set entry.
const EFI_GUID& GetPageFormSetGuid(const SETUP_PAGE_RECORD& Page);

// Empty when there is no such page or its form set is absent.
std::span<SETUP_CONTROL_RECORD* const> GetPageControls(UINTN PageIndex);
UINTN GetPageControlCount(UINTN PageIndex);
SETUP_CONTROL_RECORD* GetPageControlRecord(UINTN PageIndex, UINTN ControlIndex);

// The position in its page of the first question with that id.
std::optional<UINTN> FindPageControlByQuestionId(UINTN PageIndex, UINT16 QuestionId);

// Only pages whose form set is present are found.
SETUP_PAGE_RECORD* FindPageByForm(const EFI_GUID& FormSetGuid, UINT16 FormId);
SETUP_PAGE_RECORD* FindPageByFormSetGuid(const EFI_GUID& FormSetGuid);

// Whether the variable is reached with GetVariable and SetVariable instead of through configuration routing.
bool IsDirectVariable(UINTN VariableIndex);

// Calls `Visit` with each control of each page whose form set is present.
template <typename Visitor>
void ForEachControl(Visitor Visit) {
  // By index: a visitor may call a driver, whose dialog may let the tables change.
  for (UINTN Page = 0; Page < gPageTable.size(); ++Page) {
    for (UINTN Index = 0; SETUP_CONTROL_RECORD* Control = GetPageControlRecord(Page, Index); ++Index)
      Visit(*Control);
  }
}
