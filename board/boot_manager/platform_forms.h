// Makes OVMF's "preferred resolution" form usable.
#pragma once

namespace board {

// The form keeps its values in a store named "MainFormState", but the driver behind it, in the OVMF of Debian 12,
// answers only to the name of its variable, "PlatformConfig". This has a request that it turns down made again in that
// name.
void MendPlatformForms();

}  // namespace board
