// What a disk's driver knows of the drive and of where it is attached.
#pragma once

#include "platform/uefi/types.h"

struct EFI_DISK_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "D432A67F-14DC-484B-B3BB-3F0291849327"_guid;

  EFI_GUID Interface;
  void* Inquiry;
  EFI_STATUS (*Identify)(EFI_DISK_INFO_PROTOCOL*, void* Data, UINT32* Size);
  void* SenseData;
  EFI_STATUS (*WhichIde)(EFI_DISK_INFO_PROTOCOL*, UINT32* Channel, UINT32* Device);
};
