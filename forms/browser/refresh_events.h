// Questions with a REFRESH_ID are read again whenever their driver signals that event group.
#pragma once

#include "forms/tables/records.h"

// `Control` must be a record of the page table. Without its event the question still works, but is not refreshed.
void CreateRefreshEvent(const SETUP_CONTROL_RECORD& Control);

void CloseRefreshEvents(EFI_HII_HANDLE HiiHandle);
void CloseAllRefreshEvents();
