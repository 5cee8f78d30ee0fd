// The popup that sets the real-time clock.
#pragma once

void OpenDateTimePopup();
