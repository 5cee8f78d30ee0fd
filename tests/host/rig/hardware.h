// The host's side of platform/hardware.h: registers that hold what was last written, and a log of every access.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/hardware.h"

namespace rig {

enum class Space { Port, Memory, Msr };

struct HARDWARE_ACCESS {
  Space Where;
  UINT64 Address;
  UINT64 Value;
  bool Write;

  bool operator==(const HARDWARE_ACCESS&) const = default;
};

std::vector<HARDWARE_ACCESS>& HardwareLog();

// Untouched ports and memory read as all ones, as where nothing answers; untouched MSRs and CPUID leaves as zero.
void SetRegister(Space, UINT64 Address, UINT64 Value);
UINT64 Register(Space, UINT64 Address);
void SetCpuid(UINT32 Leaf, CPUID_RESULT);

// A device sees every access first, and answers a read by returning a value.
void AttachDevice(std::function<std::optional<UINT64>(const HARDWARE_ACCESS&)>);

}  // namespace rig
