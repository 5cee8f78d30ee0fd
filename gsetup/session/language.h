// The language of the screens, which follows the language question and goes back when changes are discarded.
#pragma once

#include <string>

// The code that the cached language variable holds.
std::string GetCachedLanguage();

// Fetches strings in that language from now on. The screens show it at their next refresh.
void AdoptCachedLanguage();

// Makes the current language the one that RestoreLanguage goes back to.
void RememberLanguage();
bool IsLanguageRemembered();

// Whether that changed the language.
bool RestoreLanguage();
