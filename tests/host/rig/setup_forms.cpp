/*
 * Adds the compiled setup data as a freeform section of the firmware file.
 */
#include "tests/host/rig/setup_forms.h"

#include "forms/tables/setup_data_format.h"
#include "tests/host/rig/images.h"

namespace rig {

void AddSetupData() {
  AddFreeformSection(kOwnFirmwareFile, kSetupDataGuid, ReadGeneratedFile("setup_data.bin"));
}

}  // namespace rig
