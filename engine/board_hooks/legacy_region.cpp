// The copies of the system's tables in the memory below 1 MiB.
#include "engine/board_hooks/board_hooks.h"
#include "engine/support/system_tables.h"
#include "engine/support/variables.h"
#include "platform/hardware.h"
#include "platform/protocols/platform_hooks.h"
#include "platform/protocols/setup_variable.h"

namespace {

constexpr EFI_GUID kAcpi2RootGuid = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;
constexpr EFI_GUID kAcpi1RootGuid = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
constexpr EFI_GUID kSmbiosEntryGuid = "EB9D2D31-2D88-11D3-9A16-0090273FC14D"_guid;
constexpr UINTN kRootPointerSize = 36;
constexpr UINTN kSmbiosEntrySize = 31;
constexpr UINTN kTableAlignment = 16;
constexpr CHAR8 kUefiMarker[] = "IFE$";

constexpr UINT32 kSystemConfigurationMsr = 0xC0010010;
constexpr UINT64 kFixedRangeDramEnableAndModify = 3 << 18;
// For the 4 KiB pages from 0xF0000, 0xF8000, 0xE0000 and 0xE8000.
constexpr UINT32 kFixedRangeMsrs[] = {0x26E, 0x26F, 0x26C, 0x26D};
constexpr UINT64 kUncachedDramPages = 0x1818181818181818;

void* gRootPointerCopy;

// The region is read-only memory to the processor except while it is open.
void SetLegacyRegionMtrrs(bool Open) {
  static UINT64 Saved[std::size(kFixedRangeMsrs)];
  const UINT64 Configuration = ReadMsr(kSystemConfigurationMsr);
  WriteMsr(kSystemConfigurationMsr, Configuration | kFixedRangeDramEnableAndModify);
  for (UINTN Index = 0; Index < std::size(kFixedRangeMsrs); ++Index) {
    if (Open)
      Saved[Index] = ReadMsr(kFixedRangeMsrs[Index]);
    WriteMsr(kFixedRangeMsrs[Index], Open ? kUncachedDramPages : Saved[Index]);
  }
  WriteMsr(kSystemConfigurationMsr, Configuration);
}

}  // namespace

void CopyTablesToLegacyRegion() {
  const void* RootPointer = FindConfigurationTable(kAcpi2RootGuid);
  if (RootPointer == nullptr)
    RootPointer = FindConfigurationTable(kAcpi1RootGuid);
  const auto* Region = LocateProtocol<LEGACY_TABLE_COPY_PROTOCOL>();
  if (RootPointer == nullptr || Region == nullptr || ReadVariableAlloc(u"Exitflag", LEGACY_TABLE_COPY_PROTOCOL::kGuid))
    return;
  Region->CopyTable(RootPointer, kTableAlignment, kRootPointerSize, &gRootPointerCopy);
  Region->CopyTable(kUefiMarker, kTableAlignment, sizeof(kUefiMarker), nullptr);
  if (const void* Smbios = FindConfigurationTable(kSmbiosEntryGuid))
    Region->CopyTable(Smbios, kTableAlignment, kSmbiosEntrySize, nullptr);
}

void SetLegacyRegionForBoot() {
  const auto Setup = ReadVariable<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
  if (gRootPointerCopy == nullptr || !Setup || Setup->CsmMode != CSM_MODE::Disabled)
    return;
  SetLegacyRegionMtrrs(true);
  WipeBytes(gRootPointerCopy, kRootPointerSize);
  SetLegacyRegionMtrrs(false);
}
