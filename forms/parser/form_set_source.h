// A form set as a driver published it, with what the browser has learned about it.
#pragma once

#include <optional>
#include <vector>

#include "forms/tables/records.h"

struct FORM_SET_SOURCE {
  struct VARSTORE_LINK {
    UINT16 VarStoreId;
    UINT32 VariableIndex;
  };

  // Where a question without a store keeps its value; kept so that the value outlasts an update of the forms.
  struct MEMORY_SLOT {
    UINT16 QuestionId;
    UINT16 Width;
    UINT32 VariableIndex;
    UINT16 Offset;
  };

  const EFI_IFR_OP_HEADER* Opcode() const { return Code.OpcodeAt(0); }
  const EFI_IFR_FORM_SET& FormSet() const { return *IfrAs<EFI_IFR_FORM_SET>(Opcode()); }
  UINTN PackageLength() const { return sizeof(EFI_HII_PACKAGE_HEADER) + Code.Bytes().size(); }

  EFI_HII_HANDLE HiiHandle = nullptr;
  IfrCode Code;  // the forms package without its header; begins with FORM_SET
  SETUP_FORMSET_ENTRY Entry = {};
  std::vector<const EFI_IFR_OP_HEADER*> Forms;

  bool Parsed = false;
  bool Counted = false;  // among the dynamic pages
  std::vector<VARSTORE_LINK> VarStores;
  std::vector<MEMORY_SLOT> MemorySlots;
  std::vector<MEMORY_SLOT> FormerMemorySlots;  // of the forms that these replace
};

extern std::vector<FORM_SET_SOURCE> gFormSetSources;

// Exports the package list's first forms package. Nothing when there is none, or it is malformed or holds no form set.
std::optional<FORM_SET_SOURCE> ExportFormSet(EFI_HII_HANDLE HiiHandle);

// Null unless the package list is loaded.
FORM_SET_SOURCE* FindFormSetSource(EFI_HII_HANDLE HiiHandle);

inline UINT16 GetFormId(const EFI_IFR_OP_HEADER* Form) {
  return IfrAs<EFI_IFR_FORM_MAP>(Form)->FormId;
}
