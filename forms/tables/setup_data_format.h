// The stored layout of the setup data: the pages, controls, variables and form sets that the firmware build compiles
// ahead of time into a freeform section of the driver's own file. Everything is little-endian.
//
// The page, variable, form-set and special-control tables each begin with a UINT32 count and that many UINT32 offsets.
// Page offsets count from the start of the setup data, the others from the start of their own table.
#pragma once

#include <cstddef>

#include "platform/uefi/hii.h"
#include "platform/uefi/types.h"

// The sub-type GUID of the section; the setup data begins behind it.
inline constexpr EFI_GUID kSetupDataGuid = "FE612B72-203C-47B1-8560-A66D946EB371"_guid;

enum class CONTROL_KIND : UINT16 {
  None = 0x00,  // a spacer, or LOCKED or MODAL_TAG directly in a form
  Submenu = 0x01,
  Label = 0x02,
  Text = 0x03,
  Date = 0x04,
  Time = 0x05,
  OneOf = 0x06,
  Subtitle = 0x08,
  InconsistentIf = 0x09,
  Checkbox = 0x0A,
  Numeric = 0x0B,
  Password = 0x0D,
  TabStrip = 0x0E,
  OrderedList = 0x0F,
  String = 0x13,
  NoSubmitIf = 0x16,
  Action = 0x1B,
  ResetButton = 0x1C,
  Rule = 0x1D,
  SecondSubmenu = 0x1E,
  BoardCheckbox = 0x1F,
};

constexpr UINT32 kPageHidden = 0x01;  // not offered in the top menu
constexpr UINT32 kPageModal = 0x10;
constexpr UINT32 kPageDynamic = 0x20;  // the top page of a form set that has no built-in pages
constexpr UINT32 kPageStandardMap = 0x40;

constexpr UINT32 kControlVisible = 0x01;
constexpr UINT32 kControlAccessMask = 0x06;
constexpr UINT32 kControlAccessShift = 1;
constexpr UINT32 kControlResetRequired = 0x08;
constexpr UINT32 kControlReadOnly = 0x10;
constexpr UINT32 kControlInteractive = 0x20;  // the driver has a callback for it
constexpr UINT32 kControlDefaultIsExpression = 0x40;
constexpr UINT32 kControlRefreshMask = 0xFF00;  // timer ticks between refreshes, five a second
constexpr UINT32 kControlRefreshShift = 8;
constexpr UINT32 kControlHasRefreshId = 0x10000;
constexpr UINT32 kControlValueIsExpression = 0x20000;

constexpr UINT32 kVariableReadOnly = 0x0002;
constexpr UINT32 kVariableMemoryOnly = 0x0004;
constexpr UINT32 kVariableEfiStore = 0x1000;  // reached with GetVariable and SetVariable
constexpr UINT32 kVariableNameValue = 0x2000;

constexpr UINT32 kSpecialRunsAction = 0x01;
constexpr UINT32 kSpecialBootsVolumeFile = 0x02;  // the record's GUID names the firmware-volume file
constexpr UINT32 kSpecialBootsPaths = 0x04;
constexpr UINT32 kSpecialCallsDriverFirst = 0x08;

enum class SPECIAL_ACTION : UINT32 {
  None = 0,
  BootOptions = 1,  // the boot order on a one-of, the boot override on a goto
  ExitAction = 2,
  DriverCallback = 3,
  Language = 5,
  LegacyGroup = 7,
  DriveSecurity = 8,
  DynamicPage = 14,
  DriverHealth = 16,
  ControllerHealth = 17,
  DriverOptions = 18,
};

constexpr UINT16 kNoPage = 0xFFFF;
constexpr UINTN kVariableNameCapacity = 40;  // characters, the terminator among them

#pragma pack(push, 1)

// Offsets count from the start of this header.
struct SETUP_DATA_HEADER {
  UINT8 Signature[20];  // not read
  EFI_GUID EngineFormSetGuid;
  UINT32 Reserved;
  UINT32 ScreenStringsOffset;
  UINT32 PageTableOffset;
  UINT32 ControlAreaOffset;
  UINT32 VariableTableOffset;
  UINT32 FingerprintsOffset;
  UINT32 SpecialControlsOffset;  // also the end of the fingerprints
  UINT32 FormSetTableOffset;
};

struct SCREEN_STRINGS_RECORD {
  UINT8 Reserved[8];
  EFI_STRING_ID Title;
  EFI_STRING_ID Version;
  EFI_STRING_ID Third;
};

// Followed by ControlCount UINT32 offsets into the control area. Page 0 is the root page.
struct STORED_PAGE_RECORD {
  UINT64 HiiHandle;  // 0
  UINT16 FormSetIndex;
  UINT16 FormId;
  UINT16 Reserved;
  EFI_STRING_ID Title;
  UINT16 PageId;
  UINT16 ParentPage;
  UINT32 Flags;
  UINT32 Reserved2;
  UINT32 ControlCount;
};

// Followed by the manufacturing default and the standard default, DefaultWidth bytes each, and then by DefaultCount
// entries of a UINT16 default-store id and DefaultWidth bytes.
struct STORED_CONTROL_RECORD {
  UINT64 HiiHandle;  // 0
  UINT32 VariableIndex;
  UINT16 QuestionId;
  EFI_STRING_ID DevicePathId;
  UINT8 DefaultCount;
  UINT8 Reserved;
  UINT16 TargetQuestionId;
  UINT16 Kind;  // a CONTROL_KIND in the low 12 bits
  UINT16 PageIndex;
  UINT16 TargetPage;
  UINT16 Reserved2;
  UINT32 Flags;
  EFI_STRING_ID Help;
  UINT16 Identity[2];  // the loader assigns these anew
  UINT16 Reserved3;
  // From the start of the forms package, its 4-byte header included; 0 for none. On the root page, 27 + 15 n stands
  // for the entry of the n-th top-level page.
  UINT64 OpcodeOffset;
  // From the opcode, or from the start of the package when there is no opcode; 0 for none.
  INT64 ConditionOffset;
  UINT16 ValueWidth;  // the same as DefaultWidth
  UINT16 DefaultWidth;
  EFI_STRING_ID Prompt;
  UINT16 Reserved4;
};

// Entry n of the fingerprint area belongs to entry n + 1 of the form-set table; entry 0 there is the engine's own.
struct FORMSET_FINGERPRINT {
  UINT32 PackageLength;
  UINT32 Reserved;
};

#pragma pack(pop)

// The records below have no padding, and serve in memory as they are stored.

struct SETUP_VARIABLE_RECORD {
  EFI_GUID Guid;
  CHAR16 Name[kVariableNameCapacity];
  UINT32 Attributes;  // 0 stands for non-volatile with boot-service and runtime access
  UINT32 VarStoreId;
  UINT32 Flags;
  EFI_STRING_ID NameId;  // set when a question, not its store, gave the name
  UINT16 Reserved;
  EFI_HII_HANDLE HiiHandle;  // null until a form set claims the variable
  UINT16 Size;
  UINT8 Reserved2[6];
};

struct SETUP_FORMSET_ENTRY {
  EFI_GUID Guid;
  UINT16 Class;
  UINT16 Subclass;

  bool operator==(const SETUP_FORMSET_ENTRY&) const = default;
};

// Marks as special every control whose condition compares a question kept in a variable of this GUID.
struct SPECIAL_CONTROL_RECORD {
  EFI_GUID Guid;
  CHAR16 Paths[kVariableNameCapacity];  // for kSpecialBootsPaths: file paths separated by '|'
  UINT32 Flags;
  SPECIAL_ACTION Action;
  UINT8 Reserved[24];
};

static_assert(sizeof(SETUP_DATA_HEADER) == 68 && offsetof(SETUP_DATA_HEADER, ScreenStringsOffset) == 40);
static_assert(sizeof(SCREEN_STRINGS_RECORD) == 14 && sizeof(FORMSET_FINGERPRINT) == 8);
static_assert(sizeof(STORED_PAGE_RECORD) == 32 && offsetof(STORED_PAGE_RECORD, Flags) == 20);
static_assert(sizeof(STORED_CONTROL_RECORD) == 64 && offsetof(STORED_CONTROL_RECORD, Flags) == 28 &&
              offsetof(STORED_CONTROL_RECORD, OpcodeOffset) == 40);
static_assert(sizeof(SETUP_VARIABLE_RECORD) == 128 && offsetof(SETUP_VARIABLE_RECORD, HiiHandle) == 112);
static_assert(sizeof(SETUP_FORMSET_ENTRY) == 20);
static_assert(sizeof(SPECIAL_CONTROL_RECORD) == 128 && offsetof(SPECIAL_CONTROL_RECORD, Action) == 100);
