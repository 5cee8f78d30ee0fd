// The in-memory firmware of the host tests. It exists once in a process and is attached before main(), so gST, gBS, gRT
// and gImageHandle are always valid. It starts with consoles, a display, HII services and an empty variable store.
#pragma once

#include "platform/uefi/services.h"
#include "tests/host/rig/clock.h"
#include "tests/host/rig/console.h"
#include "tests/host/rig/display.h"
#include "tests/host/rig/hardware.h"
#include "tests/host/rig/hii.h"
#include "tests/host/rig/images.h"
#include "tests/host/rig/pool.h"
#include "tests/host/rig/protocols.h"
#include "tests/host/rig/status_codes.h"
#include "tests/host/rig/text.h"
#include "tests/host/rig/variables.h"
#include "tests/host/rig/volumes.h"
