/*
 * Assembles the system table and its services in memory before main, and can return them to that
 * state for each new boot. PowerOnHostFirmware fills the service tables first and then installs
 * the protocols, which already use those services. MarkPowerOn must be called before the first
 * NewBoot, as it saves the tables and has the other modules note what they hold. NewBoot then
 * copies the tables back and has each module drop or reset what came later.
 */
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/host/rig/firmware.h"
#include "tests/host/rig/internal.h"

namespace rig {
namespace {

// The major version is in the upper 16 bits and the minor one, times ten, in the lower: this is
// UEFI 2.7.
constexpr UINT32 kUefiRevision = 2 << 16 | 70;

EFI_BOOT_SERVICES gBootServices;
EFI_RUNTIME_SERVICES gRuntimeServices;
EFI_SYSTEM_TABLE gSystemTable;

// As they were at power-on: code may have put its own functions and consoles in them since.
struct TABLES {
  EFI_BOOT_SERVICES Boot;
  EFI_RUNTIME_SERVICES Runtime;
  EFI_SYSTEM_TABLE System;
  std::vector<EFI_CONFIGURATION_TABLE> Configuration;
  UINTN Boots = 0;
};

// Kept inside the saved tables, so MarkPowerOn has to copy the count into the new value that it
// assigns.
UINTN& Boots() {
  return Lasting<TABLES>().Boots;
}

std::vector<EFI_CONFIGURATION_TABLE>& ConfigurationTables() {
  return Lasting<std::vector<EFI_CONFIGURATION_TABLE>>();
}

// Replaces an entry with the same GUID; a null table just removes it.
EFI_STATUS InstallConfigurationTable(const EFI_GUID* Guid, void* Table) {
  auto& Tables = ConfigurationTables();
  std::erase_if(Tables, [&](const EFI_CONFIGURATION_TABLE& Entry) { return Entry.VendorGuid == *Guid; });
  if (Table)
    Tables.push_back({*Guid, Table});
  // Adding an entry can move the array, so the address is published anew along with the count.
  gSystemTable.ConfigurationTable = Tables.data();
  gSystemTable.NumberOfTableEntries = Tables.size();
  return EFI_SUCCESS;
}

EFI_STATUS CalculateCrc32(const void* Data, UINTN Size, UINT32* Crc) {
  if (!Data || Size == 0)
    return EFI_INVALID_PARAMETER;
  *Crc = crc32_z(0, static_cast<const Bytef*>(Data), Size);
  return EFI_SUCCESS;
}

}  // namespace

// Ahead of the product's static constructors, as on a real machine.
extern "C" [[gnu::constructor(200)]] void PowerOnHostFirmware() {
  ProvidePool(gBootServices);
  ProvideEvents(gBootServices);
  ProvideClock(gBootServices, gRuntimeServices);
  ProvideProtocols(gBootServices);
  ProvideImages(gBootServices);
  ProvideVariables(gRuntimeServices);
  gBootServices.InstallConfigurationTable = InstallConfigurationTable;
  gBootServices.CalculateCrc32 = CalculateCrc32;

  gSystemTable.Hdr = {.Revision = kUefiRevision, .HeaderSize = sizeof(gSystemTable)};
  gSystemTable.FirmwareVendor = u"Host rig";
  gSystemTable.BootServices = &gBootServices;
  gSystemTable.RuntimeServices = &gRuntimeServices;
  // Has to come before the installations below, which reach the services through gBS and gST.
  AttachToFirmware(nullptr, &gSystemTable);

  // Comes before the display, which is installed on the console output handle.
  InstallConsole();
  InstallDisplay();
  InstallHiiDatabase();
  InstallHiiFont();
  InstallConfigRouting();
  InstallTextServices();
  InstallStatusCodes();
  gImageHandle = InstallOwnImage();
}

void MarkPowerOn() {
  Lasting<TABLES>() = {gBootServices, gRuntimeServices, gSystemTable, ConfigurationTables(), Boots()};
  MarkProtocolsAtPowerOn();
  MarkEventsAtPowerOn();
  MarkHiiAtPowerOn();
  MarkImagesAtPowerOn();
  MarkHardwareAtPowerOn();
  MarkVolumesAtPowerOn();
}

UINTN BootNumber() {
  return Boots();
}

void NewBoot() {
  ++Boots();
  RestartClock();
  const TABLES& AtPowerOn = Lasting<TABLES>();
  gBootServices = AtPowerOn.Boot;
  gRuntimeServices = AtPowerOn.Runtime;
  gSystemTable = AtPowerOn.System;
  ConfigurationTables() = AtPowerOn.Configuration;
  // The restored system table still has the address from the time of the mark, whereas the entries
  // were copied into the live list.
  gSystemTable.ConfigurationTable = ConfigurationTables().data();
  gSystemTable.NumberOfTableEntries = ConfigurationTables().size();
  CloseEventsSincePowerOn();
  RemoveHiiSincePowerOn();
  RemoveProtocolsSincePowerOn();
  ForgetImagesSincePowerOn();
  ForgetVolumesSincePowerOn();
  RestartHardware();
  RestartDisplay();
  RestartNetwork();
  RestartConsole();
  RestartPool();
  Variables().clear();
  FilterVariableWrites({});
  StatusReports().clear();
  DebugLog().clear();
  InstallLog().clear();
}

// Does not return: it stops the whole test process at the point of misuse, so that the stack shows
// the caller.
void Fatal(const std::string& Reason) {
  std::fprintf(stderr, "firmware: %s\n", Reason.c_str());
  __builtin_trap();
}

}  // namespace rig

// A trap or an abort then prints its stack, as a memory fault does.
extern "C" const char* __asan_default_options() {
  return "handle_sigill=1:handle_abort=1";
}

extern "C" const char* __ubsan_default_options() {
  return "print_stacktrace=1";
}
