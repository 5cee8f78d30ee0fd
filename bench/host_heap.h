// Makes the host's heap behave like the firmware's.
#pragma once

#include <malloc.h>

// The pool keeps its pages. The host's heap returns large blocks to the kernel, whose page faults would then be what a
// benchmark measures.
inline void KeepHeapPages() {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
}
