#include "update/image/lzma.h"

#include <lzma.h>

#include "platform/byte_reader.h"

namespace {

constexpr UINTN kPropertiesSize = 5;
constexpr UINT64 kDecoderMemoryLimit = 65 << 20;  // enough for a dictionary of 64 MiB

}  // namespace

std::optional<UINT32> LzmaUnpackedSize(ByteSpan Packed) {
  ByteReader Reader(Packed);
  Reader.Skip(kPropertiesSize);
  const UINT64 Size = Reader.U64();
  return Reader.AtEnd() || Size > UINT32_MAX ? std::nullopt : std::optional(static_cast<UINT32>(Size));
}

PoolBuffer UnpackLzma(ByteSpan Packed) {
  PoolBuffer Output(LzmaUnpackedSize(Packed).value_or(0));
  lzma_stream Stream = LZMA_STREAM_INIT;
  if (Output.empty() || lzma_alone_decoder(&Stream, kDecoderMemoryLimit) != LZMA_OK)
    return {};
  Stream.next_in = Packed.data();
  Stream.avail_in = Packed.size();
  Stream.next_out = Output.data();
  Stream.avail_out = Output.size();
  // The header gives the size, so a full buffer is a whole result whether or not an end marker follows.
  [[maybe_unused]] const lzma_ret Result = lzma_code(&Stream, LZMA_RUN);
  lzma_end(&Stream);
  return Stream.avail_out == 0 ? std::move(Output) : PoolBuffer();
}
