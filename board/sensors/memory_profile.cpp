#include "board/sensors/memory_profile.h"

#include <cstring>
#include <iterator>

#include "board/setup_forms/board_settings.h"
#include "platform/protocols/board_helper.h"
#include "platform/protocols/board_information.h"
#include "platform/uefi/services.h"

namespace board {
namespace {

struct PROFILE {
  const CHAR16* Name;
  UINT16 Mhz = 0;  // each 0 is the automatic setting
  UINT16 Millivolts = 0;
  UINT8 CasLatency = 0;
  UINT8 RowDelay = 0;
  UINT8 RasActive = 0;
};

constexpr PROFILE kProfiles[] = {
    {u"DDR4-3200 16-18-18-36 1.35V", 3200, 1350, 16, 18, 36},
    {u"DDR4-2933 15-17-17-35 1.25V", 2933, 1250, 15, 17, 35},
};
constexpr PROFILE kNoProfile = {u"Disabled"};

void Select(UINT8 Selection);
void GetSelection(UINT8* Selection);

MEMORY_PROFILE_PROTOCOL gProtocol = {[] { return MEMORY_PROFILES::Both; }, Select, GetSelection, kNoProfile.Name};

// Null while setup is not open.
OVERCLOCK_SETTINGS* EditedSettings() {
  const auto* Helper = LocateProtocol<BOARD_HELPER_PROTOCOL>();
  void* Data = nullptr;
  UINTN Size = 0;
  if (!Helper || EFI_ERROR(Helper->BoardFindVariable(kOverclockVariableName, &kOverclockVariableGuid, &Data, &Size)))
    return nullptr;
  return Size >= sizeof(OVERCLOCK_SETTINGS) ? static_cast<OVERCLOCK_SETTINGS*>(Data) : nullptr;
}

void Apply(const PROFILE& Profile, OVERCLOCK_SETTINGS& Settings) {
  Settings.MemoryMhz = Profile.Mhz;
  Settings.DramMillivolts = Profile.Millivolts;
  DRAM_TIMINGS& Timings = Settings.Timings;
  Timings.CasLatency = Profile.CasLatency;
  Timings.RasToCasRead = Timings.RasToCasWrite = Timings.RasPrecharge = Profile.RowDelay;
  Timings.RasActive = Profile.RasActive;
}

bool IsInForce(const PROFILE& Profile, const OVERCLOCK_SETTINGS& Settings) {
  OVERCLOCK_SETTINGS WithProfile = Settings;
  Apply(Profile, WithProfile);
  return std::memcmp(&WithProfile, &Settings, sizeof(Settings)) == 0;
}

void Select(UINT8 Selection) {
  if (OVERCLOCK_SETTINGS* Settings = EditedSettings()) {
    const PROFILE& Profile = Selection < std::size(kProfiles) ? kProfiles[Selection] : kNoProfile;
    Apply(Profile, *Settings);
    gProtocol.ActiveName = Profile.Name;
  }
}

void GetSelection(UINT8* Selection) {
  *Selection = MEMORY_PROFILE_PROTOCOL::kNoSelection;
  gProtocol.ActiveName = kNoProfile.Name;
  const OVERCLOCK_SETTINGS* Settings = EditedSettings();
  for (UINT8 Index = 0; Settings && Index < std::size(kProfiles); ++Index) {
    if (IsInForce(kProfiles[Index], *Settings)) {
      *Selection = Index;
      gProtocol.ActiveName = kProfiles[Index].Name;
    }
  }
}

}  // namespace

EFI_STATUS InstallMemoryProfiles(EFI_HANDLE& Handle) {
  return InstallProtocol(Handle, &gProtocol);
}

}  // namespace board
