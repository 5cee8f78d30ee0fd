// The popup that lists the changes of the last save.
#pragma once

void OpenLastModifiedPopup();
