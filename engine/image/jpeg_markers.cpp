#include <algorithm>

#include "engine/image/jpeg.h"
#include "platform/byte_reader.h"

namespace {

enum JPEG_MARKER : UINT8 {
  kBaselineFrame = 0xC0,
  kHuffmanTables = 0xC4,
  kFirstRestart = 0xD0,
  kLastRestart = 0xD7,
  kStartOfImage = 0xD8,
  kStartOfScan = 0xDA,
  kQuantisationTables = 0xDB,
  kRestartInterval = 0xDD,
  kFirstApplication = 0xE0,
  kMarkerLead = 0xFF,
};

constexpr UINT8 kComponentCount = 3;
constexpr UINT8 kSamplePrecision = 8;
constexpr UINT8 kSampledOnce = 0x11;
constexpr UINT8 kSampledTwiceEachWay = 0x22;
constexpr UINT8 kAcTableClass = 1;
constexpr int kLongestCode = 16;
constexpr UINT8 kJfifMark[] = "JFIF";

void FillFastLookup(HUFFMAN_TABLE& Table) {
  Table.Fast = {};
  for (const auto [Length, Symbol, Code] : Table.Triples) {
    if (Length > kFastHuffmanBits)
      break;
    const UINTN Spare = kFastHuffmanBits - Length;
    std::fill_n(&Table.Fast[UINTN{Code} << Spare], UINTN{1} << Spare, static_cast<UINT16>(Length << 8 | Symbol));
  }
}

// The canonical assignment: codes count up within a length, and double from one length to the next.
bool BuildHuffmanTriples(HUFFMAN_TABLE& Table, ByteReader& Reader) {
  Table.Triples.clear();
  UINT32 Code = 0;
  UINT8 Length = 1;
  for (const UINT8 Count : Reader.Bytes(kLongestCode)) {
    for (const UINT8 Symbol : Reader.Bytes(Count))
      Table.Triples.push_back({Length, Symbol, static_cast<UINT16>(Code++)});
    if (Code > 1u << Length++)
      return false;
    Code *= 2;
  }
  FillFastLookup(Table);
  return Reader.Ok();
}

// Tables that the three components do not use are read past and dropped.
bool ReadHuffmanTables(ByteReader Reader, JPEG_STREAM& Stream) {
  while (!Reader.AtEnd()) {
    const UINT8 Selector = Reader.U8();
    const UINT8 Class = Selector >> 4;
    const UINT8 Index = Selector & 0x0F;
    HUFFMAN_TABLE Unused;
    HUFFMAN_TABLE* Table = &Unused;
    if (Class <= kAcTableClass && Index < Stream.Tables.size())
      Table = Class == kAcTableClass ? &Stream.Tables[Index].Ac : &Stream.Tables[Index].Dc;
    if (!BuildHuffmanTriples(*Table, Reader))
      return false;
  }
  return true;
}

// A baseline frame takes 8-bit entries; a table of 16-bit entries is read past and dropped like an unused one.
bool ReadQuantisationTables(ByteReader Reader, JPEG_STREAM& Stream) {
  while (!Reader.AtEnd()) {
    const UINT8 Selector = Reader.U8();
    const UINT8 Precision = Selector >> 4;  // 0 for 8-bit entries, 1 for 16-bit
    const UINT8 Index = Selector & 0x0F;
    if (Precision > 1)
      return false;
    const ByteSpan Entries = Reader.Bytes(kJpegBlockSize << Precision);
    if (Precision == 0 && Index < Stream.Tables.size())
      Stream.Tables[Index].Quantisation = Entries;
  }
  return Reader.Ok();
}

bool ReadFrame(ByteReader Reader, JPEG_STREAM& Stream) {
  const UINT8 Precision = Reader.U8();
  Stream.Size.Height = Reader.U16BigEndian();
  Stream.Size.Width = Reader.U16BigEndian();
  const UINT8 Components = Reader.U8();
  UINT8 Sampling[kComponentCount];
  for (UINT8& Factors : Sampling) {
    Reader.Skip(1);
    Factors = Reader.U8();
    Reader.Skip(1);
  }
  Stream.Subsampled = Sampling[0] == kSampledTwiceEachWay;
  return Reader.Ok() && Precision == kSamplePrecision && Components == kComponentCount &&
         (Stream.Subsampled || Sampling[0] == kSampledOnce) && Sampling[1] == kSampledOnce &&
         Sampling[2] == kSampledOnce;
}

bool ReadSegment(UINT8 Marker, ByteSpan Body, JPEG_STREAM& Stream) {
  ByteReader Reader(Body);
  switch (Marker) {
    case kBaselineFrame: return ReadFrame(Reader, Stream);
    case kHuffmanTables: return ReadHuffmanTables(Reader, Stream);
    case kQuantisationTables: return ReadQuantisationTables(Reader, Stream);
    case kStartOfScan: return Reader.U8() == kComponentCount;
    case kRestartInterval: Stream.RestartInterval = Reader.U16BigEndian(); return Reader.Ok();
    case kFirstApplication:
      Stream.IsJfif |= Body.size() >= sizeof(kJfifMark) && memcmp(Body.data(), kJfifMark, sizeof(kJfifMark)) == 0;
      return true;
    default: return Marker > kFirstApplication && Marker != kMarkerLead;  // applications' segments and comments
  }
}

bool IsComplete(const JPEG_STREAM& Stream) {
  const bool HasTables = std::all_of(Stream.Tables.begin(), Stream.Tables.end(), [](const JPEG_TABLES& Tables) {
    return !Tables.Quantisation.empty() && !Tables.Dc.Triples.empty() && !Tables.Ac.Triples.empty();
  });
  // A block takes at least two bits, so a short file cannot make us allocate a vast picture.
  const UINT64 Pixels = UINT64{Stream.Size.Width} * Stream.Size.Height;
  return HasTables && Pixels != 0 && Pixels / kJpegBlockSize / 4 <= Stream.EntropyData.size();
}

}  // namespace

bool HasJpegSignature(ByteSpan Data) {
  return Data.size() >= 3 && Data[0] == kMarkerLead && Data[1] == kStartOfImage && Data[2] == kMarkerLead;
}

std::optional<JPEG_STREAM> ScanJpegMarkers(ByteSpan Data) {
  if (!HasJpegSignature(Data))
    return std::nullopt;
  JPEG_STREAM Stream;
  ByteReader Reader(Data);
  for (UINT8 Marker = 0; Marker != kStartOfScan;) {
    if (Reader.U8() != kMarkerLead)
      return std::nullopt;
    Marker = Reader.U8();
    // Neither a repeated start nor a stray restart marker carries a length.
    if (Marker == kStartOfImage || (Marker >= kFirstRestart && Marker <= kLastRestart))
      continue;
    const UINTN Length = Reader.U16BigEndian();
    const ByteSpan Body = Reader.Bytes(Length - sizeof(UINT16));  // a length below 2 wraps, and fails the reader
    if (!Reader.Ok() || !ReadSegment(Marker, Body, Stream))
      return std::nullopt;
  }
  Stream.EntropyData = Reader.Rest();
  if (!IsComplete(Stream))
    return std::nullopt;
  return Stream;
}

std::optional<JPEG_STREAM> ScanJfifMarkers(ByteSpan Data) {
  std::optional<JPEG_STREAM> Stream = ScanJpegMarkers(Data);
  if (Stream && (!Stream->IsJfif || Stream->RestartInterval))
    return std::nullopt;
  return Stream;
}
