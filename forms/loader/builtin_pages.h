// Takes over the built-in pages of the form sets that are as they were when the firmware was built, and compiles those
// that have changed in their place.
#pragma once

// Fills the empty page table, beginning with the root page.
void MergeBuiltinPages();
