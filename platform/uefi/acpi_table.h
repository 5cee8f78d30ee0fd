// Publishing ACPI tables.
#pragma once

#include "platform/uefi/types.h"

struct EFI_ACPI_TABLE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C"_guid;

  // Publishes a copy of the table.
  EFI_STATUS (*InstallAcpiTable)(EFI_ACPI_TABLE_PROTOCOL*, const void* Table, UINTN Size, UINTN* Key);
  EFI_STATUS (*UninstallAcpiTable)(EFI_ACPI_TABLE_PROTOCOL*, UINTN Key);
};
