#include "forms/actions/legacy_selection.h"

#include "engine/legacy/legacy_order.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"

KeptLegacySelection::KeptLegacySelection() {
  // The selection may point into a list that has since been rebuilt.
  for (const BOOT_OPTION_RECORD& Option : gBootOptions) {
    if (&Option == gSelectedLegacyGroup)
      mNumber = Option.Number;
  }
}

void KeptLegacySelection::Restore() const {
  gSelectedLegacyGroup = mNumber ? FindBootOption(*mNumber) : nullptr;
  if (!gSelectedLegacyGroup)
    return;
  const auto MemberCount = static_cast<UINT16>(gSelectedLegacyGroup->Members.size());
  SetCachedValue(kLegacyMemberCountVariableIndex, 0, sizeof(MemberCount), &MemberCount);
}
