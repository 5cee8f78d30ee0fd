// Texts that the console can show. A platform's console font often covers far fewer scripts than the setup's strings.
#pragma once

#include <string>
#include <string_view>

#include "platform/uefi/hii.h"

// The string in the current language, or in English when the font lacks one of its characters. Empty when it is
// missing.
std::u16string GetConsoleText(EFI_HII_HANDLE Handle, EFI_STRING_ID Id);
// From the driver's own package list.
std::u16string GetConsoleText(EFI_STRING_ID Id);

// For a text that comes without translations: '?' stands for each character that the font lacks.
std::u16string ToConsoleText(std::u16string_view Text);

// A text that is wider than Width cells is cut, and ends in "...".
std::u16string ShortenText(std::u16string_view Text, UINTN Width);
// The cells of the widest line.
UINTN MeasureTextLines(std::u16string_view Text);
