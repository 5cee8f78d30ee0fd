#include "update/net/http/response.h"

#include <algorithm>
#include <cstring>

#include "update/net/debug.h"
#include "update/net/http/body_buffer.h"
#include "update/net/http/chunked_body.h"
#include "update/net/http/content_coding.h"
#include "update/net/http/text.h"

namespace {

constexpr UINTN kLargestHead = 16 << 10;
constexpr UINTN kRoom = 64 << 10;
constexpr std::string_view kEndOfHead = "\r\n\r\n";

constexpr UINTN kMostInterimResponses = 8;
constexpr UINT64 kFirstInterim = 100;
constexpr UINT64 kSwitchingProtocols = 101;
constexpr UINT64 kStatusOk = 200;
constexpr UINT64 kStatusNotFound = 404;
constexpr UINT64 kStatusGone = 410;
constexpr UINT64 kFirstRedirection = 300;
constexpr UINT64 kFirstClientError = 400;
constexpr UINT64 kFirstServerError = 500;

// What the connection has delivered and the response has not used yet.
class Inbox {
 public:
  explicit Inbox(HTTP_INSTANCE& Http) : mHttp(Http), mRoom(kRoom) {}

  ByteSpan Pending() const { return mRoom.Span().subspan(mStart, mEnd - mStart); }
  void Consume(UINTN Count) { mStart += Count; }
  bool AnyArrived() const { return mAnyArrived; }

  // Adds at least one byte to Pending. EFI_CONNECTION_FIN once the server has closed.
  EFI_STATUS ReceiveMore() {
    if (!mRoom)
      return EFI_OUT_OF_RESOURCES;
    std::memmove(mRoom.data(), mRoom.data() + mStart, mEnd - mStart);
    mEnd -= std::exchange(mStart, 0);
    if (mEnd == mRoom.size())
      return EFI_BAD_BUFFER_SIZE;
    UINTN Received = 0;
    const EFI_STATUS Status = ReceiveInto(mRoom.Span().subspan(mEnd), Received);
    mEnd += Received;
    return Status;
  }

  // Past Pending, for a body whose room is ready.
  EFI_STATUS ReceiveInto(MutableByteSpan Room, UINTN& Received) {
    Received = 0;
    if (mHttp.KeepWaiting && !mHttp.KeepWaiting())
      return EFI_ABORTED;
    const EFI_STATUS Status = mHttp.Tcp4pack.Receive(Room, Received, mHttp.KeepWaiting);
    mAnyArrived = mAnyArrived || Received > 0;
    if (Status != EFI_CONNECTION_FIN)
      Failed(Status, u"HTTP Receive Fail: %r\n");
    return Status;
  }

 private:
  HTTP_INSTANCE& mHttp;
  PoolBuffer mRoom;
  UINTN mStart = 0;
  UINTN mEnd = 0;
  bool mAnyArrived = false;
};

struct FAILURE {
  EFI_STATUS Status;
  HTTP_FAULT Fault;
};

FAILURE FailureOfReceive(EFI_STATUS Status) {
  // A close is written here, where it cuts a response short.
  if (Status == EFI_CONNECTION_FIN)
    Failed(Status, u"HTTP Receive Fail: %r\n");
  if (Status == EFI_ABORTED)
    return {Status, HTTP_FAULT::Stopped};
  if (Status == EFI_BAD_BUFFER_SIZE)
    return {Status, HTTP_FAULT::Unreadable};
  return {Status, HTTP_FAULT::NoConnection};
}

FAILURE FailureOfStatus(UINT64 Status) {
  if (Status == kStatusNotFound || Status == kStatusGone)
    return {EFI_NOT_FOUND, HTTP_FAULT::NotOnServer};
  switch (Status / 100) {
    case kFirstRedirection / 100: return {EFI_NOT_FOUND, HTTP_FAULT::Moved};
    case kFirstClientError / 100: return {EFI_ACCESS_DENIED, HTTP_FAULT::Refused};
    case kFirstServerError / 100: return {EFI_DEVICE_ERROR, HTTP_FAULT::ServerFailed};
  }
  // Any other answer, such as a success without the whole file, is none that the client can use.
  return {EFI_PROTOCOL_ERROR, HTTP_FAULT::Unreadable};
}

bool IsInterim(UINT64 Status) {
  return Status / 100 == kFirstInterim / 100 && Status != kSwitchingProtocols;
}

std::optional<FAILURE> ReceiveHead(Inbox& Incoming, RESPONSE_HEAD& Head) {
  for (;;) {
    const std::string_view Text = AsAsciiText(Incoming.Pending());
    if (const UINTN End = Text.find(kEndOfHead); End != Text.npos) {
      Head = ParseResponseHead(Text.substr(0, End));
      Incoming.Consume(End + kEndOfHead.size());
      return std::nullopt;
    }
    if (Text.size() >= kLargestHead)
      return FAILURE{EFI_BAD_BUFFER_SIZE, HTTP_FAULT::Unreadable};
    const EFI_STATUS Status = Incoming.ReceiveMore();
    if (!Incoming.AnyArrived() && IsEndedByPeer(Status))
      return FAILURE{EFI_NO_RESPONSE, HTTP_FAULT::NoConnection};
    if (EFI_ERROR(Status))
      return FailureOfReceive(Status);
  }
}

std::optional<FAILURE> Collect(ByteSpan Bytes, BodyBuffer& Body) {
  const EFI_STATUS Status = Body.Append(Bytes);
  gReceiveProgress.Received = Body.size();
  if (Status == EFI_BAD_BUFFER_SIZE)
    return FAILURE{Status, HTTP_FAULT::TooLarge};
  if (EFI_ERROR(Status))
    return FAILURE{Status, HTTP_FAULT::NoConnection};
  return std::nullopt;
}

std::optional<FAILURE> ReceiveWithLength(Inbox& Incoming, UINT64 Length, BodyBuffer& Body) {
  if (!Body.Reserve(Length))
    return FAILURE{EFI_OUT_OF_RESOURCES, HTTP_FAULT::TooLarge};
  const ByteSpan Start = Incoming.Pending().first(std::min<UINT64>(Incoming.Pending().size(), Length));
  if (auto Failure = Collect(Start, Body))
    return Failure;
  Incoming.Consume(Start.size());
  // The rest goes straight into the body. A close before its end leaves it cut short.
  while (Body.size() < Length) {
    UINTN Received = 0;
    const EFI_STATUS Status = Incoming.ReceiveInto(Body.Spare(Length - Body.size()), Received);
    Body.Commit(Received);
    gReceiveProgress.Received = Body.size();
    if (EFI_ERROR(Status))
      return FailureOfReceive(Status);
  }
  return std::nullopt;
}

std::optional<FAILURE> ReceiveChunks(Inbox& Incoming, UINTN LargestBody, BodyBuffer& Body) {
  ChunkedDecoder Decoder(LargestBody);
  for (;;) {
    ByteSpan Input = Incoming.Pending();
    ByteSpan Data;
    ChunkedDecoder::Step Step = ChunkedDecoder::Step::More;
    while (!Input.empty() && Step == ChunkedDecoder::Step::More) {
      Step = Decoder.Next(Input, Data);
      if (auto Failure = Collect(Data, Body))
        return Failure;
    }
    Incoming.Consume(Incoming.Pending().size() - Input.size());
    if (Step == ChunkedDecoder::Step::Done)
      return std::nullopt;
    if (Step == ChunkedDecoder::Step::Malformed)
      return FAILURE{EFI_PROTOCOL_ERROR, HTTP_FAULT::Unreadable};
    if (Step == ChunkedDecoder::Step::TooLarge)
      return FAILURE{EFI_BAD_BUFFER_SIZE, HTTP_FAULT::TooLarge};
    if (const EFI_STATUS Status = Incoming.ReceiveMore(); EFI_ERROR(Status))
      return FailureOfReceive(Status);
  }
}

std::optional<FAILURE> ReceiveUntilClosed(Inbox& Incoming, BodyBuffer& Body) {
  for (;;) {
    if (auto Failure = Collect(Incoming.Pending(), Body))
      return Failure;
    Incoming.Consume(Incoming.Pending().size());
    if (const EFI_STATUS Status = Incoming.ReceiveMore(); Status == EFI_CONNECTION_FIN)
      return std::nullopt;
    else if (EFI_ERROR(Status))
      return FailureOfReceive(Status);
  }
}

std::optional<FAILURE> ReceiveResponse(HTTP_INSTANCE& Http, UINTN LargestBody, PoolBuffer& Body) {
  Inbox Incoming(Http);
  RESPONSE_HEAD Head;
  // An interim response, such as 100 Continue, may come before the one that answers.
  for (UINTN Interim = 0;; ++Interim) {
    if (auto Failure = ReceiveHead(Incoming, Head))
      return Failure;
    NetDebug(u"HTTP status %d\n", Head.Status);
    if (!IsInterim(Head.Status) || Interim == kMostInterimResponses)
      break;
  }
  if (Head.Status != kStatusOk)
    return FailureOfStatus(Head.Status);
  if (!Head.Readable)
    return FAILURE{EFI_UNSUPPORTED, HTTP_FAULT::Unreadable};
  if (Head.ContentLength > LargestBody)
    return FAILURE{EFI_BAD_BUFFER_SIZE, HTTP_FAULT::TooLarge};

  BodyBuffer Received(LargestBody);
  gReceiveProgress = {static_cast<UINTN>(Head.ContentLength.value_or(0)), 0};
  std::optional<FAILURE> Failure;
  if (Head.Chunked)
    Failure = ReceiveChunks(Incoming, LargestBody, Received);
  else if (Head.ContentLength)
    Failure = ReceiveWithLength(Incoming, *Head.ContentLength, Received);
  else
    Failure = ReceiveUntilClosed(Incoming, Received);
  if (Failure)
    return Failure;

  Body = Received.Take();
  if (const EFI_STATUS Status = DecodeContent(Head.Coding, Body, LargestBody); EFI_ERROR(Status))
    return FAILURE{Status, Status == EFI_BAD_BUFFER_SIZE ? HTTP_FAULT::TooLarge : HTTP_FAULT::Unreadable};
  // Bytes behind the body are no answer to a request of ours, and the next request on the connection would read
  // them.
  if (Head.ServerCloses || !(Head.Chunked || Head.ContentLength) || !Incoming.Pending().empty())
    Http.Tcp4pack.Close();
  return std::nullopt;
}

}  // namespace

EFI_STATUS HTTP_RecieveFile(HTTP_INSTANCE& Http, UINTN LargestBody, PoolBuffer& Body) {
  Http.Fault = HTTP_FAULT::None;
  EFI_STATUS Status = EFI_SUCCESS;
  if (const auto Failure = ReceiveResponse(Http, LargestBody, Body)) {
    Status = Failure->Status;
    Http.Fault = Failure->Fault;
    Body.reset();
    // What is left of the response would be taken for the next one.
    Http.Tcp4pack.Close();
  }
  gReceiveProgress = {};
  NetDebug(u"ReceiveFile fin, Status = %r\n", Status);
  return Status;
}
