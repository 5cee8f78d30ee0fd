// A driver option that tries to spoil the password lock before the machine is handed over: it makes the variable
// that holds the lock as an authenticated one of its own, which the board's plain write could then not change. The
// signed write comes from a variable that the test stored.
#include "board/debug_log/debug_log.h"
#include "engine/support/variables.h"
#include "platform/libc/image_entry.h"

namespace {

constexpr EFI_GUID kSpoilerVendor = "1D6C2B8E-4F37-4A90-8E15-B2C7D9A03F64"_guid;
constexpr EFI_GUID kLockVendor = "2B7E4C19-D3A6-4F85-9E02-6C81A5F4D37B"_guid;
constexpr UINT32 kSignedAttributes = kVolatileBootVariable | EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS;

}  // namespace

EFI_STATUS ImageMain() {
  PoolBuffer Write = ReadVariableAlloc(u"SignedWrite", kSpoilerVendor);
  const EFI_STATUS Status =
      gRT->SetVariable(u"PasswordsLocked", &kLockVendor, kSignedAttributes, Write.size(), Write.data());
  board::Log(u"spoiler: %r", Status);
  return EFI_SUCCESS;
}
