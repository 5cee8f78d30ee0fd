// The easy page's list of devices to boot at once.
#pragma once

void OpenBootMenuPopup();
