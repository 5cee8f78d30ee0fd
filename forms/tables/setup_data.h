// Finds the setup data in the driver's own firmware file and decodes the built-in tables from it.
#pragma once

#include <vector>

#include "forms/tables/records.h"
#include "platform/uefi/status.h"

extern SCREEN_STRINGS_RECORD gScreenStrings;
extern std::vector<SPECIAL_CONTROL_RECORD> gSpecialControls;

// Reads the tagged freeform section of the image's file and keeps it for the driver's lifetime.
EFI_STATUS LoadSetupData(EFI_HANDLE ImageHandle);

// Keeps a copy of `Block`, the bytes behind the tag, as the setup data.
void SetSetupData(ByteSpan Block);

// Makes the built-in tables the current ones. EFI_NOT_READY without setup data; EFI_VOLUME_CORRUPTED, with empty
// tables, when a count or an offset leads outside it.
EFI_STATUS DecodeSetupDataHeader();

// A control as stored: its opcodes are known only as offsets into a forms package that a driver has yet to publish.
struct BUILTIN_CONTROL {
  SETUP_CONTROL_RECORD Record;
  UINT64 OpcodeOffset = 0;
  INT64 ConditionOffset = 0;
};

struct BUILTIN_PAGE {
  SETUP_PAGE_RECORD Record;  // without controls
  std::vector<BUILTIN_CONTROL> Controls;
};

// The setup data as decoded. Nothing changes it: the current tables are made from copies.
struct BUILTIN_TABLES {
  EFI_GUID EngineFormSetGuid = {};
  std::vector<BUILTIN_PAGE> Pages;
  std::vector<SETUP_VARIABLE_RECORD> Variables;
  std::vector<SETUP_FORMSET_ENTRY> FormSets;
  std::vector<FORMSET_FINGERPRINT> Fingerprints;
};

const BUILTIN_TABLES& GetBuiltinTables();

// Makes fresh copies of the built-in tables current. Their pages have no controls until their form sets are loaded.
void RestoreBuiltinTables();
