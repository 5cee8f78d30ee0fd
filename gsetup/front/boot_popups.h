// The front page's two popups, which its tiles open. Each is filled anew when it opens.
#pragma once

// The boot options as a list to be dragged into order, which is written once the user confirms.
void OnFrontPageBootPriority();

// The boot menu's entries, each of which boots its device.
void OnFrontPageBootOverride();
