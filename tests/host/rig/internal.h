// What the parts of the in-memory firmware need of one another. Tests have no use for it.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "platform/bytes.h"
#include "platform/uefi/services.h"

namespace rig {

// State that is never destroyed: the product's own static destructors still call the firmware.
template <typename State>
State& Lasting() {
  static State* const Instance = new State;
  return *Instance;
}

void ProvidePool(EFI_BOOT_SERVICES&);
void ProvideEvents(EFI_BOOT_SERVICES&);
void ProvideClock(EFI_BOOT_SERVICES&, EFI_RUNTIME_SERVICES&);
void ProvideProtocols(EFI_BOOT_SERVICES&);
void ProvideImages(EFI_BOOT_SERVICES&);
void ProvideVariables(EFI_RUNTIME_SERVICES&);

// The console and the display call it whenever they change what the screen shows.
void NoteScreenWritten();

void InstallConsole();
void InstallDisplay();
void InstallHiiDatabase();
void InstallHiiFont();
void InstallConfigRouting();
void InstallTextServices();
void InstallStatusCodes();
EFI_HANDLE InstallOwnImage();

// What a new boot clears or leaves as it was at power-on.
void RestartPool();
void RestartClock();
void MarkProtocolsAtPowerOn();
void RemoveProtocolsSincePowerOn();
void MarkEventsAtPowerOn();
void CloseEventsSincePowerOn();
void MarkHiiAtPowerOn();
void RemoveHiiSincePowerOn();
void MarkImagesAtPowerOn();
void ForgetImagesSincePowerOn();
void MarkHardwareAtPowerOn();
void RestartHardware();
void MarkVolumesAtPowerOn();
void ForgetVolumesSincePowerOn();
void RestartDisplay();
void RestartNetwork();
void RestartConsole();

// Signals the timers that are due, and gives the time of the next one.
UINT64 FireTimers(UINT64 Now);

void ForgetProtocolNotifications(EFI_EVENT);

// Called where firmware code polls and finds nothing: time passes, and the test may get its turn.
void Idle();

[[noreturn]] void Halt();
[[noreturn]] void Fatal(const std::string& Reason);

void* PoolCopy(ByteSpan Bytes);
CHAR16* PoolCopy(const std::u16string& Text);

// The usual ending of a call that fills a caller's buffer.
inline EFI_STATUS CopyOut(ByteSpan Bytes, UINTN* Size, void* Buffer) {
  const bool Fits = *Size >= Bytes.size();
  *Size = Bytes.size();
  if (!Fits)
    return EFI_BUFFER_TOO_SMALL;
  if (!Buffer && !Bytes.empty())
    return EFI_INVALID_PARAMETER;
  if (!Bytes.empty())
    std::memcpy(Buffer, Bytes.data(), Bytes.size());
  return EFI_SUCCESS;
}

template <typename Character>
ByteSpan BytesWithTerminator(const std::basic_string<Character>& Text) {
  return {reinterpret_cast<const UINT8*>(Text.c_str()), (Text.size() + 1) * sizeof(Character)};
}

}  // namespace rig
