// Builds gStdDefaults and gMfgDefaults in three layers: the stored values, the defaults that the questions declare, and
// the platform's default stores.
#pragma once

#include "platform/uefi/types.h"

inline constexpr EFI_GUID kDefaultStoreGuid = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;
inline constexpr CHAR16 kStdDefaultsName[] = u"StdDefaults";
inline constexpr CHAR16 kMfgDefaultsName[] = u"MfgDefaults";

inline constexpr EFI_GUID kDefaultBootOrderGuid = "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid;
inline constexpr CHAR16 kDefaultBootOrderName[] = u"DefaultBootOrder";
inline constexpr EFI_GUID kDefaultDriverOrderGuid = "DE788BED-B6E2-4290-BDC8-2ABB65D62178"_guid;
inline constexpr CHAR16 kDefaultDriverOrderName[] = u"DefaultDriverOrder";
inline constexpr EFI_GUID kDefaultLegacyDevOrderGuid = "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid;
inline constexpr CHAR16 kDefaultLegacyDevOrderName[] = u"DefaultLegacyDevOrder";

// The three layers alone.
EFI_STATUS LoadDefaultStores();

// The same with the default boot, driver and legacy device orders. The form sets must be loaded.
EFI_STATUS LoadSetupDefaults();

// LoadSetupDefaults, then RebuildVariableCache with the defaults as its fallback.
EFI_STATUS LoadDefaultsAndCache();

// The first boot's initialisation: creates the engine's settings variable with its default values.
EFI_STATUS LoadDefaultsSequence();
