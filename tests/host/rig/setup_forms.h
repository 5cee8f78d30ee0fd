// The demo board's forms and the setup data that the build compiled from them.
#pragma once

namespace rig {

// Puts the setup data into the product's firmware file, where its entry looks for it.
void AddSetupData();

}  // namespace rig
