#include <cpuid.h>

#include "platform/hardware.h"

namespace {

template <typename T>
T ReadPort(UINT16 Port) {
  T Value;
  asm volatile("in %1, %0" : "=a"(Value) : "d"(Port));
  return Value;
}

template <typename T>
void WritePort(UINT16 Port, T Value) {
  asm volatile("out %0, %1" : : "a"(Value), "d"(Port));
}

}  // namespace

UINT8 IoRead8(UINT16 Port) {
  return ReadPort<UINT8>(Port);
}

UINT32 IoRead32(UINT16 Port) {
  return ReadPort<UINT32>(Port);
}

void IoWrite8(UINT16 Port, UINT8 Value) {
  WritePort(Port, Value);
}

void IoWrite32(UINT16 Port, UINT32 Value) {
  WritePort(Port, Value);
}

UINT8 MmioRead8(UINTN Address) {
  return *reinterpret_cast<volatile UINT8*>(Address);
}

UINT32 MmioRead32(UINTN Address) {
  return *reinterpret_cast<volatile UINT32*>(Address);
}

void MmioWrite8(UINTN Address, UINT8 Value) {
  *reinterpret_cast<volatile UINT8*>(Address) = Value;
}

void MmioWrite32(UINTN Address, UINT32 Value) {
  *reinterpret_cast<volatile UINT32*>(Address) = Value;
}

UINT64 ReadMsr(UINT32 Index) {
  UINT32 Low, High;
  asm volatile("rdmsr" : "=a"(Low), "=d"(High) : "c"(Index));
  return UINT64{High} << 32 | Low;
}

void WriteMsr(UINT32 Index, UINT64 Value) {
  asm volatile("wrmsr"
               :
               : "c"(Index), "a"(static_cast<UINT32>(Value)), "d"(static_cast<UINT32>(Value >> 32))
               : "memory");
}

CPUID_RESULT Cpuid(UINT32 Leaf, UINT32 SubLeaf) {
  CPUID_RESULT Result;
  __cpuid_count(Leaf, SubLeaf, Result.Eax, Result.Ebx, Result.Ecx, Result.Edx);
  return Result;
}

UINT64 ReadTimeStampCounter() {
  return __builtin_ia32_rdtsc();
}

void HaltProcessor() {
  for (;;)
    asm volatile("cli; hlt");
}
