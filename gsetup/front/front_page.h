// The front page: the launcher that shows once the user has left the setup pages.
#pragma once

#include "platform/uefi/types.h"

// At the start of each run.
void BuildFrontPage();

// Makes it the main tree and shows it.
void ShowFrontPage();

// Writes the tiles' order to "FPLayoutOrder".
EFI_STATUS SaveFrontPageOrder();
