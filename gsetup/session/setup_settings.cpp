#include "gsetup/session/setup_settings.h"

#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"

SETUP_VARIABLE GetCachedSetup() {
  SETUP_VARIABLE Setup = {};
  return EFI_ERROR(GetCachedValue(kSetupVariableIndex, 0, sizeof(Setup), &Setup)) ? SETUP_VARIABLE{} : Setup;
}
