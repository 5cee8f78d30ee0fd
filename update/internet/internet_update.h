// The update over the internet, as the update utility reaches it.
#pragma once

// True when the platform's network stack is on. Otherwise it offers to switch the stack on and to restart straight into
// the utility, and returns only when the user declines or the settings cannot be stored.
bool EnsureNetworkStackEnabled();

// Asks how to connect, or goes straight to the server's index while an earlier connection stands.
void OpenConnectionPage();

// Whether a connection to the update server stands. The utility's internet button shows it.
bool IsUpdateServerConnected();
