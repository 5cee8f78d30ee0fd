// Follows form sets that drivers add, update or remove while setup runs. The HII database's notifications are only
// queued, since they may arrive in the middle of a callback; the main loop applies them.
#pragma once

#include "platform/uefi/status.h"

// Whether notifications are waiting.
bool IsPackageChangePending();

// Applies and empties the queue. Does nothing while a driver is being called.
void ProcessPackageNotifications();

// Empties the queue without applying it.
void DropPackageNotifications();

EFI_STATUS RegisterPackageNotifications();
void UnregisterPackageNotifications();
