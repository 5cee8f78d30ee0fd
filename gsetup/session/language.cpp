#include "gsetup/session/language.h"

#include <algorithm>

#include "engine/support/languages.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"

namespace {

std::string gSavedLanguage;

}  // namespace

std::string GetCachedLanguage() {
  const PoolBuffer Code = CopyCachedVariable(kLanguageVariableIndex, kLanguageCodeSize - 1);
  return {Code.begin(), std::find(Code.begin(), Code.end(), 0)};
}

void AdoptCachedLanguage() {
  if (const std::string Code = GetCachedLanguage(); !Code.empty())
    SetCurrentLanguage(Code);
}

void RememberLanguage() {
  gSavedLanguage = gCurrentLanguage;
}

bool IsLanguageRemembered() {
  return !gSavedLanguage.empty();
}

bool RestoreLanguage() {
  if (!IsLanguageRemembered() || gSavedLanguage == gCurrentLanguage)
    return false;
  SetCurrentLanguage(gSavedLanguage);
  return true;
}
