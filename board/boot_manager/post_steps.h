// The platform's part in the power-on sequence that the setup runs.
#pragma once

namespace board {

// The variables by which a platform steers the setup. An operating system must not be able to set them, and would be
// free to create them if they did not exist.
void CreatePostVariables();

// Takes the keys pressed while the devices were connected, and ends the background poll before the flow has its turn.
void HandOverHotKeys();

// Covers boots that another driver starts.
void FreezeDrivesAtReadyToBoot();

}  // namespace board
