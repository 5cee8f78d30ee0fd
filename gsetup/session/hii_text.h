// HII strings for texts that others read by their id. A screen's own dynamic texts need none: see ITEM_NODE::SetText.
#pragma once

#include "engine/support/print.h"
#include "platform/uefi/hii.h"

// The string in the platform's language, into a buffer that is replaced when it is too small.
EFI_STATUS FetchHiiString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, PoolBuffer& Buffer);

// Gives the string this text in every language of its package list, and stops at the first that fails.
EFI_STATUS SetHiiTextAllLanguages(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR16* Text);

template <typename... Types>
EFI_STATUS SetHiiStringAllLanguages(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR16* Format,
                                    const Types&... Arguments) {
  return SetHiiTextAllLanguages(Handle, Id, FormatText(Format, Arguments...).c_str());
}
