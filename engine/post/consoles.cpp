#include "engine/post/consoles.h"

#include "engine/boot/boot_options.h"
#include "engine/engine_state.h"
#include "engine/hooks/hooks.h"
#include "engine/post/graphics_screen.h"
#include "engine/post/post_screen.h"
#include "engine/support/device_paths.h"
#include "engine/support/events.h"
#include "platform/protocols/pointer_device.h"

UINT32 gConsoleMask;
EFI_EVENT gHotKeyPollEvent;

namespace {

constexpr UINT32 kPostScreenConsoles = kGraphicsConsole | kConsoleControl | kTextOutputConsole;
constexpr UINT64 kHotKeyPollPeriod = 500 * kTimerUnitsPerMillisecond;

struct CONSOLE_NOTIFY_RECORD {
  CONSOLE_BIT Bit;
  EFI_GUID Protocol;
  EFI_EVENT Event = nullptr;
  void* Registration = nullptr;
};

CONSOLE_NOTIFY_RECORD gConsoles[] = {
    {kGraphicsConsole, EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid},
    {kConsoleControl, EFI_CONSOLE_CONTROL_PROTOCOL::kGuid},
    {kTextInputConsole, EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid},
    {kTextOutputConsole, EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::kGuid},
    {kPointerConsole, POINTER_DEVICE_PROTOCOL::kGuid},
};

EFI_EVENT gGopInstalledEvent;
EFI_CONSOLE_CONTROL_PROTOCOL* gLatestConsoleControl;
bool gWatchingConsoles;
bool gPostScreenSetUp;
bool gHotKeyPollStarted;

// The newest of the handles that have arrived since the last call, or null.
EFI_HANDLE TakeNewConsole(const CONSOLE_NOTIFY_RECORD& Console) {
  EFI_HANDLE Newest = nullptr;
  EFI_HANDLE Handle = nullptr;
  UINTN Size = sizeof(Handle);
  while (!EFI_ERROR(gBS->LocateHandle(ByRegisterNotify, nullptr, Console.Registration, &Size, &Handle))) {
    // A console splitter has graphics output too, but no screen of its own.
    if (Console.Bit != kGraphicsConsole || DevicePathOfHandle(Handle) != nullptr)
      Newest = Handle;
  }
  return Newest;
}

void ConsoleProtocolNotify(EFI_EVENT, void* Context) {
  if (!gWatchingConsoles || gPostPhase >= POST_PHASE::Setup)
    return;
  const auto& Console = *static_cast<CONSOLE_NOTIFY_RECORD*>(Context);
  EFI_HANDLE Handle = TakeNewConsole(Console);
  if (Handle == nullptr)
    return;
  if (Console.Bit == kGraphicsConsole)
    gGraphicsOutput = HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(Handle);
  else if (Console.Bit == kConsoleControl)
    gLatestConsoleControl = HandleProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>(Handle);
  if (Console.Bit != kTextInputConsole || gST->ConIn != nullptr)
    gConsoleMask |= Console.Bit;

  if ((gConsoleMask & kPostScreenConsoles) != kPostScreenConsoles)
    return;
  EnsurePostScreen();
  if (gST->ConIn != nullptr)
    CheckPasswordAndStartHotKeyPoll();
}

void GopInstalledNotify(EFI_EVENT, void*) {
  FindConsoleGraphicsOutput();
}

}  // namespace

EFI_STATUS RegisterConsoleNotifications() {
  const EFI_STATUS Status =
      CreateProtocolNotify(&gGopInstalledEvent, EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid, GopInstalledNotify);
  if (EFI_ERROR(Status))
    return Status;
  // The post-and-boot flow makes up for a console that cannot be watched.
  for (CONSOLE_NOTIFY_RECORD& Console : gConsoles)
    CreateProtocolNotify(&Console.Event, Console.Protocol, ConsoleProtocolNotify, &Console, &Console.Registration);
  return EFI_SUCCESS;
}

void StartWatchingConsoles() {
  gWatchingConsoles = true;
  for (const CONSOLE_NOTIFY_RECORD& Console : gConsoles) {
    if (Console.Event != nullptr)
      gBS->SignalEvent(Console.Event);
  }
  gBS->SignalEvent(gGopInstalledEvent);
}

void EnsurePostScreen() {
  if (gConsoleControl == nullptr)
    gConsoleControl = gLatestConsoleControl;
  if (!std::exchange(gPostScreenSetUp, true))
    SetUpPostScreen();
}

void CheckPasswordAndStartHotKeyPoll() {
  if (std::exchange(gHotKeyPollStarted, true))
    return;
  EnumerateHotKeyOptions();

  // Saving the whole screen takes a large buffer and a read of the frame; most boots ask for no password.
  const BLT_IMAGE Screen = MayPostPasswordHookAsk() ? SaveScreenImage() : BLT_IMAGE();
  if (RunPostPasswordHook())
    RestoreScreenImage(Screen);

  if (!EFI_ERROR(CreateTimerEvent(&gHotKeyPollEvent, PollHotKeysNotify, nullptr, TimerPeriodic, kHotKeyPollPeriod)))
    gBS->SignalEvent(gHotKeyPollEvent);
}
