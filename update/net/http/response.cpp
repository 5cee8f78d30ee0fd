#include "update/net/http/response.h"

#include <algorithm>

#include "engine/support/strings.h"
#include "update/net/debug.h"
#include "update/net/http/text.h"

namespace {

constexpr UINTN kLargestHead = 16 << 10;
constexpr UINT64 kStatusOk = 200;
constexpr std::string_view kEndOfHead = "\r\n\r\n";

UINT64 GetResponseCode(std::string_view Head) {
  if (!Head.starts_with("HTTP/"))
    return 0;
  Head.remove_prefix(std::min(Head.find(' '), Head.size()));
  return TakeDecimal(Head);
}

// 0 when the head states none.
UINT64 GetContentLength(std::string_view Head) {
  constexpr std::string_view kField = "\r\nContent-Length:";
  const auto Found = std::search(Head.begin(), Head.end(), kField.begin(), kField.end(),
                                 [](CHAR8 Sent, CHAR8 Wanted) { return ToUpperAscii(Sent) == ToUpperAscii(Wanted); });
  if (Found == Head.end())
    return 0;
  std::string_view Value(Found + kField.size(), Head.end());
  return TakeDecimal(Value);
}

EFI_STATUS ReceiveMore(HTTP_INSTANCE& Http, const PoolBuffer& Buffer, UINTN& Filled) {
  if (Http.WhileReceiving)
    Http.WhileReceiving();
  UINTN Received = 0;
  const EFI_STATUS Status = Http.Tcp4pack.Receive(Buffer.Span().subspan(Filled), Received, Http.WhileReceiving);
  Filled += Received;
  if (Failed(Status, u"HTTP Receive Fail: %r\n"))
    return Status == EFI_CONNECTION_FIN ? Status : kHttpFailure;
  return EFI_SUCCESS;
}

// Start ends up holding the head, and whatever part of the body came with it.
EFI_STATUS ReceiveHead(HTTP_INSTANCE& Http, PoolBuffer& Start, UINTN& HeadSize) {
  for (UINTN Filled = 0; Filled < Start.size();) {
    if (const EFI_STATUS Status = ReceiveMore(Http, Start, Filled); EFI_ERROR(Status))
      return Status;
    if (const UINTN End = AsAsciiText(Start).substr(0, Filled).find(kEndOfHead); End != std::string_view::npos) {
      Start.Truncate(Filled);
      HeadSize = End + kEndOfHead.size();
      return EFI_SUCCESS;
    }
  }
  return kHttpFailure;
}

EFI_STATUS ReceiveResponse(HTTP_INSTANCE& Http, UINTN LargestBody, PoolBuffer& Body) {
  PoolBuffer Start(kLargestHead);
  UINTN HeadSize = 0;
  if (const EFI_STATUS Status = ReceiveHead(Http, Start, HeadSize); EFI_ERROR(Status))
    return Status;
  const std::string_view Head = AsAsciiText(Start).substr(0, HeadSize);
  const UINT64 Length = GetContentLength(Head);
  if (GetResponseCode(Head) != kStatusOk || Length == 0 || Length > LargestBody)
    return kHttpFailure;

  Body = PoolBuffer::ForOverwrite(Length);
  if (!Body)
    return EFI_OUT_OF_RESOURCES;
  gReceiveProgress = {Length, std::min(Start.size() - HeadSize, Length)};
  std::copy_n(Start.begin() + HeadSize, gReceiveProgress.Received, Body.begin());
  while (gReceiveProgress.Received < Length) {
    if (const EFI_STATUS Status = ReceiveMore(Http, Body, gReceiveProgress.Received); EFI_ERROR(Status))
      return Status;
  }
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS HTTP_RecieveFile(HTTP_INSTANCE& Http, UINTN LargestBody, PoolBuffer& Body) {
  const EFI_STATUS Status = ReceiveResponse(Http, LargestBody, Body);
  if (EFI_ERROR(Status))
    Body.reset();
  gReceiveProgress = {};
  NetDebug(u"ReceiveFile fin, Status = %r\n", Status);
  return Status;
}
