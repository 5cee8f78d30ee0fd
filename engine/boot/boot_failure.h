// Tells the user when a boot option did not start, and why.
#pragma once

#include <string>

#include "platform/uefi/status.h"
#include "platform/uefi/types.h"

// After a legacy boot: a box only when Secure Boot refused it.
void ShowSecurityViolation(EFI_STATUS Status);
// After an image has failed to load: a box only when Secure Boot refused it.
void ShowBootFailure(EFI_STATUS Status);

enum class TEXT_FOR { Console, Setup };
// One line on why the option of that name did not start, such as Secure Boot refusing its loader. The console's font
// lacks some languages' characters, and its texts then come in English.
std::u16string DescribeFailedBoot(const CHAR16* Name, EFI_STATUS Status, TEXT_FOR Where = TEXT_FOR::Console);
// The same for an entry of the boot menu.
std::u16string DescribeFailedBootMenuEntry(UINTN Entry, EFI_STATUS Status, TEXT_FOR Where);
// A text-mode box titled "Boot Failed" that waits for its Ok.
void ShowFailedBoots(const std::u16string& Text);
