// The entries of the boot menu: the boot options, with each device of a legacy group as an entry of its own.
#pragma once

#include "engine/boot/boot_options.h"

enum class ENTRY_ORDER { AsListed, BootOrder };
// Whether "disabled" is judged by an option's own attributes or by the orders as edited in setup.
enum class DISABLED_BY { Stored, Edited };

struct BOOT_MENU_ENTRY {
  BOOT_OPTION_RECORD* Option;
  std::optional<UINTN> Member;  // of a legacy group
};

// Empty when the boot order is asked for and cannot be read.
std::vector<BOOT_MENU_ENTRY> ListBootMenuEntries(ENTRY_ORDER Order);

UINT16 CountBootMenuEntries();
// Writes that count to "BootNowCount".
EFI_STATUS PublishBootMenuCount();

// Null for a hidden entry and beyond the last.
PoolString GetBootMenuEntryName(UINTN Entry, ENTRY_ORDER Order = ENTRY_ORDER::BootOrder);
bool IsBootMenuEntryDisabled(UINTN Entry, ENTRY_ORDER Order = ENTRY_ORDER::BootOrder,
                             DISABLED_BY By = DISABLED_BY::Stored);
bool IsBootOptionDisabled(const BOOT_OPTION_RECORD& Option, DISABLED_BY By);
bool IsLegacyGroupItemDisabled(const BOOT_OPTION_RECORD& Option, UINTN Member, DISABLED_BY By);
