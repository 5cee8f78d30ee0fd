// The engine's title and version lines.
#pragma once

// Fills the version and the year into both, in every language. Once they are filled in, it changes nothing.
void SetVersionStrings();
