// The boot options that the board makes by itself.
#pragma once

namespace board {

// Gives each file system and the firmware's shell a Boot#### option, and drops the board's options for drives that are
// gone. Options that others made, and the order that the user chose, stay as they are.
void RefreshBootOptions();

}  // namespace board
