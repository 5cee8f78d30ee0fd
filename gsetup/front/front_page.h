// The front page: the launcher that shows once the user has left the setup pages.
#pragma once

#include "platform/uefi/types.h"

// The tiles' order, as their ids. An operating system may write it too.
inline constexpr CHAR16 kTileOrderName[] = u"FPLayoutOrder";
inline constexpr EFI_GUID kTileOrderGuid = "4DB88A62-6721-47A0-9082-280B00323594"_guid;

// At the start of each run.
void BuildFrontPage();

// Makes it the main tree and shows it.
void ShowFrontPage();

// Writes the tiles' order to its variable.
EFI_STATUS SaveFrontPageOrder();
