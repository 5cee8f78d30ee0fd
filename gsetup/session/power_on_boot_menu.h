// The graphical boot menu that F8 opens at power-on.
#pragma once

// Shows the menu and boots the choice. Returns when the user chose "Enter Setup" or nothing could be booted.
void PrepareBootDeviceList();
