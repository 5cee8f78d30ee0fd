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

namespace rig {

// What is in place by now, the firmware's own and what static constructors installed, is what each new boot starts
// with.
void MarkPowerOn();
// Starts a new machine as at power-on: a body that still runs is stopped for good; the pending actions, a requested
// reset, a halt, the variables, the records of what was reported, installed and accessed, and the protocols, events and
// HII packages made since power-on go. The product's own module state is the caller's to put back.
void NewBoot();
// How many new boots there were before this one.
UINTN BootNumber();

}  // namespace rig
