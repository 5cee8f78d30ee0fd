#include "update/net/addresses.h"

#include <utility>

#include "engine/support/strings.h"
#include "platform/hardware.h"
#include "platform/uefi/random.h"
#include "update/net/debug.h"

namespace {

constexpr UINT64 kMixingStep = 0x9E3779B97F4A7C15;

UINT64 gMixed;
bool gSourceTold;

bool IsWhiteSpace(CHAR16 Character) {
  return Character == u' ' || Character == u'\t' || Character == u'\r' || Character == u'\n';
}

bool ReadOctet(const CHAR16*& Text, UINT8& Octet) {
  if (!IsDecimalDigit(*Text))
    return false;
  UINT32 Value = 0;
  while (IsDecimalDigit(*Text) && Value <= UINT8_MAX)
    Value = Value * 10 + (*Text++ - u'0');
  Octet = static_cast<UINT8>(Value);
  return Value <= UINT8_MAX;
}

}  // namespace

EFI_STATUS StrToIPv4(const CHAR16* Text, EFI_IPv4_ADDRESS& Address) {
  while (IsWhiteSpace(*Text))
    ++Text;
  EFI_IPv4_ADDRESS Parsed;
  for (UINTN Index = 0; Index < std::size(Parsed.Addr); ++Index) {
    if ((Index > 0 && *Text++ != u'.') || !ReadOctet(Text, Parsed.Addr[Index]))
      return EFI_SUCCESS;
  }
  if (*Text == u'\0' || IsWhiteSpace(*Text))
    Address = Parsed;
  return EFI_SUCCESS;
}

UINT32 GetRandomFromTime() {
  EFI_TIME Time{};
  gRT->GetTime(&Time, nullptr);
  const UINT32 Clock = ~UINT32{Time.Hour} << 24 | Time.Day << 16 | Time.Minute << 8 | Time.Second;
  return Clock ^ (Time.Year << 7) ^ Time.Nanosecond;
}

UINT32 DrawRandom() {
  UINT32 Value = 0;
  auto* Generator = LocateProtocol<EFI_RNG_PROTOCOL>();
  const bool Drawn =
      Generator && !EFI_ERROR(Generator->GetRNG(Generator, nullptr, sizeof(Value), reinterpret_cast<UINT8*>(&Value)));
  if (!std::exchange(gSourceTold, true))
    NetDebug(Drawn ? u"Random numbers from EFI_RNG_PROTOCOL\n" : u"Random numbers from the time-stamp counter\n");
  if (Drawn)
    return Value;
  // The counter's low bits change with every instruction; the mixing spreads each change over the whole value, so
  // that nearby reads give unrelated numbers.
  UINT64 Mixed = gMixed += ReadTimeStampCounter() + kMixingStep;
  Mixed = (Mixed ^ (Mixed >> 30)) * 0xBF58476D1CE4E5B9;
  Mixed = (Mixed ^ (Mixed >> 27)) * 0x94D049BB133111EB;
  return static_cast<UINT32>((Mixed ^ (Mixed >> 31)) >> 32);
}
