#include "engine/support/system_tables.h"

#include <span>

#include "platform/uefi/services.h"

void* FindConfigurationTable(const EFI_GUID& Guid) {
  for (const EFI_CONFIGURATION_TABLE& Table : std::span(gST->ConfigurationTable, gST->NumberOfTableEntries)) {
    if (Table.VendorGuid == Guid)
      return Table.VendorTable;
  }
  return nullptr;
}

EFI_STATUS GetNextCapsuleHob(const EFI_HOB_GENERIC_HEADER** Hob) {
  if (Hob == nullptr || *Hob == nullptr)
    return EFI_INVALID_PARAMETER;
  const EFI_HOB_GENERIC_HEADER* Next = *Hob;
  while (Next->HobType != HOB_TYPE::EndOfList && Next->HobLength >= sizeof(*Next)) {
    Next = reinterpret_cast<const EFI_HOB_GENERIC_HEADER*>(reinterpret_cast<const UINT8*>(Next) + Next->HobLength);
    if (Next->HobType == HOB_TYPE::UefiCapsule) {
      *Hob = Next;
      return EFI_SUCCESS;
    }
  }
  return EFI_NOT_FOUND;
}
