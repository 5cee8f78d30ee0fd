// The flash-update and recovery boot modes, which on a real board the early phases decide on and hand over.
//
// Here the variable "NextBootMode", one byte under the GUID of "Setup", asks for mode 18 or 32 once. In mode 18 the
// capsule is \EFI\UpdateCapsule\UPDATE.CAP on the first drive that has one. Whenever the loader had to start the
// recovery copy, the mode is 32. Anything may write the request, so in either mode the utility opens only after the
// setup password.
#pragma once

namespace board {

// The drives must have been connected.
void PresentBootMode();

}  // namespace board
