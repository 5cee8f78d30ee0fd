#include "board/console/console_control.h"

#include <string>

#include "platform/protocols/console_control.h"
#include "platform/uefi/console.h"
#include "platform/uefi/graphics.h"
#include "platform/uefi/services.h"

namespace board {
namespace {

// Swallows what is typed at the standard input until the password has been typed.
class StdInLock {
 public:
  bool IsLocked() const { return !mPassword.empty(); }

  void Lock(const CHAR16* Password) {
    mPassword = Password;
    mTyped.clear();
    mReadKeyStroke = gST->ConIn->ReadKeyStroke;
    gST->ConIn->ReadKeyStroke = ReadWhileLocked;
  }

 private:
  static EFI_STATUS ReadWhileLocked(EFI_SIMPLE_TEXT_INPUT_PROTOCOL* Input, EFI_INPUT_KEY*);

  void Take(CHAR16 Character) {
    mTyped += Character;
    if (mTyped.size() > mPassword.size())
      mTyped.erase(0, 1);
    if (mTyped == mPassword) {
      mPassword.clear();
      gST->ConIn->ReadKeyStroke = mReadKeyStroke;
    }
  }

  std::u16string mPassword;
  std::u16string mTyped;
  decltype(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::ReadKeyStroke) mReadKeyStroke = nullptr;
};

StdInLock gStdInLock;
CONSOLE_SCREEN_MODE gScreenMode = CONSOLE_SCREEN_MODE::Text;

EFI_STATUS StdInLock::ReadWhileLocked(EFI_SIMPLE_TEXT_INPUT_PROTOCOL* Input, EFI_INPUT_KEY*) {
  EFI_INPUT_KEY Key;
  while (gStdInLock.IsLocked() && !EFI_ERROR(gStdInLock.mReadKeyStroke(Input, &Key)))
    gStdInLock.Take(Key.UnicodeChar);
  return EFI_NOT_READY;
}

bool HasGraphics() {
  return LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>() != nullptr;
}

EFI_STATUS GetMode(EFI_CONSOLE_CONTROL_PROTOCOL*, CONSOLE_SCREEN_MODE* Mode, BOOLEAN* GraphicsExists,
                   BOOLEAN* StdInLocked) {
  if (!Mode)
    return EFI_INVALID_PARAMETER;
  *Mode = gScreenMode;
  if (GraphicsExists)
    *GraphicsExists = HasGraphics();
  if (StdInLocked)
    *StdInLocked = gStdInLock.IsLocked();
  return EFI_SUCCESS;
}

// Text and graphics share one frame buffer, and today's loaders print without asking for text mode first. So graphics
// mode hides the text cursor and lets the text through.
EFI_STATUS SetMode(EFI_CONSOLE_CONTROL_PROTOCOL*, CONSOLE_SCREEN_MODE Mode) {
  if (Mode > CONSOLE_SCREEN_MODE::Graphics)
    return EFI_INVALID_PARAMETER;
  if (Mode == CONSOLE_SCREEN_MODE::Graphics) {
    if (!HasGraphics())
      return EFI_UNSUPPORTED;
    if (gST->ConOut)
      gST->ConOut->EnableCursor(gST->ConOut, false);
  }
  gScreenMode = Mode;
  return EFI_SUCCESS;
}

EFI_STATUS LockStdIn(EFI_CONSOLE_CONTROL_PROTOCOL*, const CHAR16* Password) {
  if (!Password || !*Password)
    return EFI_INVALID_PARAMETER;
  if (!gST->ConIn)
    return EFI_NOT_READY;
  if (gStdInLock.IsLocked())
    return EFI_ALREADY_STARTED;
  gStdInLock.Lock(Password);
  return EFI_SUCCESS;
}

EFI_CONSOLE_CONTROL_PROTOCOL gConsoleControlProtocol{GetMode, SetMode, LockStdIn};

}  // namespace

EFI_STATUS StartConsoleControl() {
  EFI_HANDLE Handle = nullptr;
  return InstallProtocol(Handle, &gConsoleControlProtocol);
}

}  // namespace board
