#include "board/console/key_code.h"

#include <optional>
#include <utility>

#include "platform/protocols/key_code.h"
#include "platform/uefi/services.h"

namespace board {
namespace {

EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* gInput;
std::optional<EFI_INPUT_KEY> gInjectedKey;

EFI_STATUS Reset(KEY_CODE_PROTOCOL*, BOOLEAN ExtendedVerification) {
  return gInput->Reset(gInput, ExtendedVerification);
}

EFI_STATUS ReadKey(KEY_CODE_PROTOCOL*, KEY_RECORD* Record) {
  if (const std::optional<EFI_INPUT_KEY> Key = std::exchange(gInjectedKey, std::nullopt)) {
    *Record = {.Key = *Key};
    return EFI_SUCCESS;
  }
  EFI_KEY_DATA Stroke{};
  const EFI_STATUS Status = gInput->ReadKeyStrokeEx(gInput, &Stroke);
  if (!EFI_ERROR(Status))
    *Record = {.Key = Stroke.Key, .KeyState = Stroke.KeyState};
  return Status;
}

KEY_CODE_PROTOCOL gKeyCode{.Reset = Reset, .ReadKey = ReadKey};

}  // namespace

EFI_STATUS StartKeyCode() {
  gInput = HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle);
  if (!gInput)
    return EFI_NOT_FOUND;
  gKeyCode.WaitForKey = gInput->WaitForKeyEx;
  return InstallProtocol(gST->ConsoleInHandle, &gKeyCode);
}

void InjectKey(EFI_INPUT_KEY Key) {
  gInjectedKey = Key;
}

}  // namespace board
