// Virtual time, and taking turns with code that blocks.
//
// Time passes only when firmware code stalls, waits or polls in vain, or when the test lets it. Code that blocks runs
// on a thread of its own, but never at the same time as the test:
//
//   rig::Start([&] { Choice = AskYesOrNo(); });
//   rig::PressKey(SCAN_RIGHT);
//   rig::Type(u"\r");
//   EXPECT_TRUE(rig::Finished());
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/uefi/system_table.h"

namespace rig {

using namespace std::chrono_literals;
using Duration = std::chrono::microseconds;

// Since power-on. The time-stamp counter runs at 1 GHz from then, and the real-time clock from 2026-03-14 09:26:53.
Duration Now();

// A person aims anew before each press, and takes longer for it than the product gives a list that closed to be seen
// gone. What is left of that time since the press before; the press is taken to follow at once.
Duration TimeToAimNextPress();

// The body runs whenever the test lets time pass. One body at a time.
void Start(std::function<void()> Body);
bool Finished();
// Started and neither finished nor stopped by a reset or a halt.
bool BodyRunning();

// What a new machine starts without: a body that still runs is stopped for good; the pending actions, a requested
// reset, a halt, the variables and the records of what was reported, installed and accessed are forgotten.
void NewBoot();

// Timers fire and the started body runs meanwhile.
void RunFor(Duration);
bool RunUntil(const std::function<bool()>& Condition, Duration Limit = 30s);

// For tests that call blocking code directly.
void After(Duration Delay, std::function<void()> Action);

// A reset or a halt stops a started body for good. In code that the test called directly it throws MachineStopped.
struct MachineStopped {};
std::optional<EFI_RESET_TYPE> RequestedReset();
bool Halted();

UINTN OpenEventCount();

// The period that the watchdog timer was last given, in seconds.
UINTN WatchdogSeconds();

}  // namespace rig
