// Pages and controls as the browser holds them in memory, whether built in or compiled from a driver's forms.
#pragma once

#include <vector>

#include "forms/ifr/ifr_code.h"
#include "forms/tables/setup_data_format.h"

struct CONTROL_DEFAULT {
  UINT16 StoreId = 0;
  std::vector<UINT8> Value;
};

// One statement, question, rule or check of a page. A copy is complete in itself and keeps its opcodes alive.
struct SETUP_CONTROL_RECORD {
  EFI_HII_HANDLE HiiHandle = nullptr;
  CONTROL_KIND Kind = CONTROL_KIND::None;
  UINT32 Flags = 0;
  UINT16 PageIndex = 0;
  UINT16 QuestionId = 0;  // of a rule: its rule id; of a reset button: its default store; of a check: its question's
  EFI_STRING_ID Prompt = 0;
  EFI_STRING_ID Help = 0;
  EFI_STRING_ID DevicePathId = 0;

  // With the form id these name the control across reloads and boots.
  UINT16 FirstIdentity = 0;
  UINT16 SecondIdentity = 0;

  // Where the value is in the variable cache. A question without a store has a place in a memory-only variable.
  UINT32 VariableIndex = 0;
  UINT16 VariableOffset = 0;

  UINT16 TargetPage = kNoPage;
  UINT16 TargetQuestionId = 0;

  IfrCode Code;                                  // owns what the two pointers below point into
  const EFI_IFR_OP_HEADER* Opcode = nullptr;     // none for a check
  const EFI_IFR_OP_HEADER* Condition = nullptr;  // the outermost enclosing condition; of a check, its own opcode

  // All of one width, and empty when the question declares no default.
  std::vector<UINT8> ManufacturingDefault;
  std::vector<UINT8> StandardDefault;
  std::vector<CONTROL_DEFAULT> Defaults;

  bool Has(UINT32 Flag) const { return (Flags & Flag) != 0; }
  bool IsInteractive() const { return Has(kControlInteractive); }
  bool IsSubmenu() const { return Kind == CONTROL_KIND::Submenu || Kind == CONTROL_KIND::SecondSubmenu; }
  UINT8 RefreshTicks() const { return static_cast<UINT8>((Flags & kControlRefreshMask) >> kControlRefreshShift); }
};

// The handle of a page whose form set was just removed and may come back.
inline EFI_HII_HANDLE PlaceholderHiiHandle() {
  return reinterpret_cast<EFI_HII_HANDLE>(UINTN{0xFFFF});
}

struct SETUP_PAGE_RECORD {
  EFI_HII_HANDLE HiiHandle = nullptr;  // null for the root page and when the form set is absent
  UINT16 FormSetIndex = 0;
  UINT16 FormId = 0;
  EFI_STRING_ID Title = 0;
  UINT16 PageId = 0;      // the page's own index
  UINT16 ParentPage = 0;  // 0 for a top-level page
  UINT32 Flags = 0;
  std::vector<SETUP_CONTROL_RECORD*> Controls;  // in display order, never null

  bool Has(UINT32 Flag) const { return (Flags & Flag) != 0; }
  bool IsPlaceholder() const { return HiiHandle == PlaceholderHiiHandle(); }
  bool IsPresent() const { return HiiHandle != nullptr && !IsPlaceholder(); }
};
