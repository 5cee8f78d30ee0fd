// The load options (Boot#### and Driver####) and boot hot keys (Key####), read once per boot.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/variables/edited_order.h"
#include "platform/bytes.h"
#include "platform/uefi/console.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/variables.h"

struct LEGACY_GROUP_MEMBER {
  UINT16 BbsIndex = 0;
  std::u16string Name;
};

struct BOOT_OPTION_RECORD {
  bool IsActive() const { return (Attributes & LOAD_OPTION_ACTIVE) != 0; }
  bool IsHidden() const { return (Attributes & LOAD_OPTION_HIDDEN) != 0; }
  // A legacy option stands for a group of BBS devices.
  bool IsLegacy() const;
  // The first path of FilePaths. It has been checked.
  const EFI_DEVICE_PATH_PROTOCOL* DevicePath() const;

  UINT16 Number = 0;
  UINT32 Attributes = 0;
  std::u16string Description;
  std::vector<UINT8> FilePaths;
  std::vector<UINT8> OptionalData;

  // Of a legacy option: where its group lies in "LegacyDevOrder", and the group's devices.
  UINT16 GroupOffset = 0;
  std::vector<LEGACY_GROUP_MEMBER> Members;
};

struct KEY_OPTION_ENTRY {
  EFI_INPUT_KEY Key;
  UINT32 ShiftState;
  UINT16 BootOption;
  UINT32 BootOptionCrc;
};

using BootOptionList = std::vector<BOOT_OPTION_RECORD>;

extern BootOptionList gBootOptions;
extern BootOptionList gDriverOptions;
extern std::vector<KEY_OPTION_ENTRY> gKeyOptions;

// Builds the three lists and the placeholders, and brings the two orders into their normal form.
EFI_STATUS EnumerateBootVariables();
// Builds gKeyOptions alone, and announces that hot keys are supported.
void EnumerateHotKeyOptions();
void AddHotKeyOption(const CHAR16* VariableName);

// These write the normal form of an order: the active options, then the inactive ones, then the hidden ones.
EFI_STATUS BuildBootOptionList();
void BuildDriverOptionList();

// Nothing for a malformed variable.
std::optional<BOOT_OPTION_RECORD> ParseLoadOption(UINT16 Number, ByteSpan Variable);
std::u16string BootOptionVariableName(UINT16 Number);
std::u16string DriverOptionVariableName(UINT16 Number);

// Null for an unknown number.
BOOT_OPTION_RECORD* FindOption(BootOptionList& Options, UINT16 Number);
inline BOOT_OPTION_RECORD* FindBootOption(UINT16 Number) {
  return FindOption(gBootOptions, Number);
}
inline BOOT_OPTION_RECORD* FindDriverOption(UINT16 Number) {
  return FindOption(gDriverOptions, Number);
}

// The description, or for a legacy option the name of its first device.
std::u16string GetBootOptionName(const BOOT_OPTION_RECORD& Option);

// The stored BootOrder.
OptionOrder ReadBootOrder();
