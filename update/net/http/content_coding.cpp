#include "update/net/http/content_coding.h"

#include <zlib.h>

#include "update/net/http/body_buffer.h"

namespace {

// zlib takes a gzip or a zlib stream alike with these window bits. Some servers send deflate without the zlib
// wrapper, which negative window bits take.
constexpr int kGzipOrZlib = MAX_WBITS + 32;
constexpr int kRawDeflate = -MAX_WBITS;
constexpr UINTN kStep = 256 << 10;

EFI_STATUS Inflate(ByteSpan Packed, int WindowBits, UINTN Largest, PoolBuffer& Unpacked) {
  z_stream Stream{};
  if (inflateInit2(&Stream, WindowBits) != Z_OK)
    return EFI_OUT_OF_RESOURCES;
  Stream.next_in = const_cast<UINT8*>(Packed.data());
  Stream.avail_in = static_cast<uInt>(Packed.size());
  BodyBuffer Output(Largest);
  EFI_STATUS Status = EFI_SUCCESS;
  for (int Result = Z_OK; Result != Z_STREAM_END;) {
    const MutableByteSpan Room = Output.Spare(kStep);
    if (Room.empty()) {
      Status = EFI_BAD_BUFFER_SIZE;
      break;
    }
    Stream.next_out = Room.data();
    Stream.avail_out = static_cast<uInt>(Room.size());
    Result = inflate(&Stream, Z_NO_FLUSH);
    Output.Commit(Room.size() - Stream.avail_out);
    // Without input left, a stream that has not ended is cut short.
    if ((Result != Z_OK && Result != Z_STREAM_END) ||
        (Result == Z_OK && Stream.avail_in == 0 && Stream.avail_out != 0)) {
      Status = EFI_VOLUME_CORRUPTED;
      break;
    }
  }
  inflateEnd(&Stream);
  if (!EFI_ERROR(Status))
    Unpacked = Output.Take();
  return Status;
}

}  // namespace

EFI_STATUS DecodeContent(CONTENT_CODING Coding, PoolBuffer& Body, UINTN Largest) {
  if (Coding == CONTENT_CODING::Identity)
    return EFI_SUCCESS;
  PoolBuffer Decoded;
  EFI_STATUS Status = Inflate(Body.Span(), kGzipOrZlib, Largest, Decoded);
  if (Status == EFI_VOLUME_CORRUPTED && Coding == CONTENT_CODING::Deflate)
    Status = Inflate(Body.Span(), kRawDeflate, Largest, Decoded);
  if (!EFI_ERROR(Status))
    Body = std::move(Decoded);
  return Status;
}
