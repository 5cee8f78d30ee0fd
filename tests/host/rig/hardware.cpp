#include "tests/host/rig/hardware.h"

#include <map>

#include "tests/host/rig/clock.h"
#include "tests/host/rig/internal.h"

namespace rig {
namespace {

struct HARDWARE {
  std::vector<HARDWARE_ACCESS> Log;
  std::map<std::pair<Space, UINT64>, UINT64> Registers;
  std::map<UINT32, CPUID_RESULT> Leaves;
  std::vector<std::function<std::optional<UINT64>(const HARDWARE_ACCESS&)>> Devices;
};

HARDWARE& Hardware() {
  return Lasting<HARDWARE>();
}

struct AT_POWER_ON {
  HARDWARE Hardware;
};

HARDWARE& HardwareAtPowerOn() {
  return Lasting<AT_POWER_ON>().Hardware;
}

template <typename Width>
Width Read(Space Where, UINT64 Address) {
  UINT64 Value = Register(Where, Address);
  for (const auto& Device : Hardware().Devices)
    Value = Device({Where, Address, 0, false}).value_or(Value);
  HardwareLog().push_back({Where, Address, Width(Value), false});
  return Width(Value);
}

void Write(Space Where, UINT64 Address, UINT64 Value) {
  SetRegister(Where, Address, Value);
  HardwareLog().push_back({Where, Address, Value, true});
  for (const auto& Device : Hardware().Devices)
    Device({Where, Address, Value, true});
}

}  // namespace

void MarkHardwareAtPowerOn() {
  HardwareAtPowerOn() = Hardware();
}

void RestartHardware() {
  Hardware() = HardwareAtPowerOn();
}

std::vector<HARDWARE_ACCESS>& HardwareLog() {
  return Hardware().Log;
}

void SetRegister(Space Where, UINT64 Address, UINT64 Value) {
  Hardware().Registers[{Where, Address}] = Value;
}

UINT64 Register(Space Where, UINT64 Address) {
  const auto Found = Hardware().Registers.find({Where, Address});
  if (Found != Hardware().Registers.end())
    return Found->second;
  return Where == Space::Msr ? 0 : ~UINT64{0};
}

void SetCpuid(UINT32 Leaf, CPUID_RESULT Result) {
  Hardware().Leaves[Leaf] = Result;
}

void AttachDevice(std::function<std::optional<UINT64>(const HARDWARE_ACCESS&)> Device) {
  Hardware().Devices.push_back(std::move(Device));
}

}  // namespace rig

using rig::Space;

UINT8 IoRead8(UINT16 Port) {
  return rig::Read<UINT8>(Space::Port, Port);
}

UINT32 IoRead32(UINT16 Port) {
  return rig::Read<UINT32>(Space::Port, Port);
}

void IoWrite8(UINT16 Port, UINT8 Value) {
  rig::Write(Space::Port, Port, Value);
}

void IoWrite32(UINT16 Port, UINT32 Value) {
  rig::Write(Space::Port, Port, Value);
}

UINT8 MmioRead8(UINTN Address) {
  return rig::Read<UINT8>(Space::Memory, Address);
}

UINT32 MmioRead32(UINTN Address) {
  return rig::Read<UINT32>(Space::Memory, Address);
}

void MmioWrite8(UINTN Address, UINT8 Value) {
  rig::Write(Space::Memory, Address, Value);
}

void MmioWrite32(UINTN Address, UINT32 Value) {
  rig::Write(Space::Memory, Address, Value);
}

UINT64 ReadMsr(UINT32 Index) {
  return rig::Read<UINT64>(Space::Msr, Index);
}

void WriteMsr(UINT32 Index, UINT64 Value) {
  rig::Write(Space::Msr, Index, Value);
}

CPUID_RESULT Cpuid(UINT32 Leaf, UINT32) {
  return rig::Hardware().Leaves[Leaf];
}

UINT64 ReadTimeStampCounter() {
  return std::chrono::nanoseconds(rig::Now()).count();
}

void HaltProcessor() {
  rig::Halt();
}
