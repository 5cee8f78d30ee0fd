#include "update/net/debug.h"

#include "engine/support/status_codes.h"
#include "engine/support/strings.h"

void NetDebugV(const CHAR16* Format, FormatArguments Arguments) {
  const EFI_STATUS_CODE_PROTOCOL* StatusCodes = LocateStatusCodeProtocol();
  const AsciiPoolString Text = StatusCodes ? UnicodeToAsciiAlloc(FormatTextV(Format, Arguments)) : nullptr;
  if (!Text)
    return;
  using STRING_DATA = EFI_STATUS_CODE_STRING_DATA;
  constexpr UINT16 kHeaderSize = sizeof(EFI_STATUS_CODE_DATA);
  const STRING_DATA Data{
      {kHeaderSize, sizeof(STRING_DATA) - kHeaderSize, STRING_DATA::kGuid}, STRING_DATA::kAscii, Text.get()};
  StatusCodes->ReportStatusCode(EFI_DEBUG_CODE, 0, 0, nullptr, &Data.Header);
}

void NetDebugAddress(const CHAR16* Format, const EFI_IPv4_ADDRESS& Address) {
  NetDebug(Format, Address.Addr[0], Address.Addr[1], Address.Addr[2], Address.Addr[3]);
}

void NetDebugBytes(const CHAR16* Label, const CHAR16* ByteFormat, ByteSpan Bytes) {
  std::u16string Line = Label;
  for (const UINT8 Byte : Bytes)
    Line += FormatText(ByteFormat, Byte);
  NetDebug(u"%s\n", Line);
}

bool Failed(EFI_STATUS Status, const CHAR16* Format) {
  if (EFI_ERROR(Status))
    NetDebug(Format, Status);
  return EFI_ERROR(Status);
}
