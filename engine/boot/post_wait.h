// The first half of the post-and-boot flow: everything up to the end of the setup time-out.
#pragma once

// Finishes the post screen, reads the boot options, acts on the boot flow and waits for a hot key. Returns false when a
// direct boot has to be given up, so that the platform can start over with all its devices.
bool RunPost();
