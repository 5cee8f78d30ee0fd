#include "engine/image/jpeg.h"

#include <algorithm>
#include <bit>

#include "engine/image/scaling.h"

namespace {

using Block = std::array<INT16, kJpegBlockSize>;

constexpr UINT8 kZigzagToNatural[kJpegBlockSize] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                                    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                                    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                                    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

constexpr int kFractionBits = 14;
constexpr int kLevelShift = 128;
constexpr UINT8 kEndOfBlock = 0;

// The bits of the entropy-coded data, most significant first, up to the next marker.
class CJpegBitReader {
 public:
  explicit CJpegBitReader(ByteSpan Data) : mRest(Data) {}

  bool Ok() const { return mFault == JPEG_FAULT::None; }
  JPEG_FAULT Fault() const { return mFault; }
  // The first fault is the one that counts.
  void Fail(JPEG_FAULT Fault) {
    if (Ok())
      mFault = Fault;
  }

  // Up to 16 bits; zeros stand in beyond the data.
  UINT32 Peek(int Count) {
    if (mCount < Count)
      Refill();
    const UINT64 Bits = mCount >= Count ? mBits >> (mCount - Count) : mBits << (Count - mCount);
    return static_cast<UINT32>(Bits) & ((1u << Count) - 1);
  }

  UINT32 Take(int Count) {
    const UINT32 Value = Peek(Count);
    if (Count > mCount)
      Fail(JPEG_FAULT::CutShort);
    else
      mCount -= Count;
    return Value;
  }

  // Drops the rest of the current byte and the marker after it, when that is a restart marker.
  bool SkipRestartMarker() {
    constexpr UINT8 kRestart = 0xD0, kRestartNumber = 0x07;
    Refill();
    if (mCount >= 8 || mRest.size() < 2 || (mRest[1] & ~kRestartNumber) != kRestart)
      return false;
    mRest = mRest.subspan(2);
    mCount = 0;
    return true;
  }

 private:
  // Whole bytes, for as long as they fit beside the bits not yet taken.
  void Refill() {
    while (mCount <= kRefillBelow && !mRest.empty()) {
      // 0xFF is data only when a zero follows it.
      const bool Stuffed = mRest[0] == 0xFF;
      if (Stuffed && (mRest.size() < 2 || mRest[1] != 0))
        return;
      mBits = mBits << 8 | mRest[0];
      mCount += 8;
      mRest = mRest.subspan(Stuffed ? 2 : 1);
    }
  }

  static constexpr int kRefillBelow = 64 - 8;

  ByteSpan mRest;
  UINT64 mBits = 0;  // the last mCount bits are those not yet taken
  int mCount = 0;
  JPEG_FAULT mFault = JPEG_FAULT::None;
};

struct CODED_VALUE {
  UINT8 Symbol = kEndOfBlock;
  int Value = 0;
};

// The code that the data begins with, or nothing.
std::optional<HUFFMAN_TRIPLE> FindCode(const HUFFMAN_TABLE& Table, UINT32 Ahead) {
  if (const UINT16 Entry = Table.Fast[Ahead >> (16 - kFastHuffmanBits)]; Entry != 0)
    return HUFFMAN_TRIPLE{.Length = static_cast<UINT8>(Entry >> 8), .Symbol = static_cast<UINT8>(Entry)};
  for (const HUFFMAN_TRIPLE& Triple : Table.Triples) {
    if (Triple.Length > kFastHuffmanBits && Ahead >> (16 - Triple.Length) == Triple.Code)
      return Triple;
  }
  return std::nullopt;
}

// A symbol, and the signed value of as many bits as its low half says.
CODED_VALUE DecodeHuffmanSymbol(CJpegBitReader& Bits, const HUFFMAN_TABLE& Table) {
  const std::optional<HUFFMAN_TRIPLE> Triple = FindCode(Table, Bits.Peek(16));
  if (!Triple) {
    Bits.Fail(JPEG_FAULT::UnknownCode);
    return {};
  }
  Bits.Take(Triple->Length);
  const int Size = Triple->Symbol & 0x0F;
  const int Magnitude = static_cast<int>(Bits.Take(Size));
  return {Triple->Symbol, 2 * Magnitude >= 1 << Size ? Magnitude : Magnitude - (1 << Size) + 1};
}

int Times(int Value, INT64 Factor) {
  return static_cast<int>(Value * Factor >> kFractionBits);
}

void InverseDct8(INT16* Values, int Stride) {
  // 1 / sqrt(2), and 1 / (2 cos(n pi / 16)).
  constexpr int kHalfRoot = 11585;
  constexpr int kSecant1 = 8352, kSecant2 = 8867, kSecant3 = 9852, kSecant5 = 14745, kSecant6 = 21407, kSecant7 = 41990;
  const auto X = [=](int Index) -> INT16& { return Values[Index * Stride]; };

  // Most rows and columns of a smooth picture have no higher frequencies; what the sums below make of them is flat.
  bool Flat = true;
  for (int Index = 1; Index < kJpegBlockSide && Flat; ++Index)
    Flat = X(Index) == 0;
  if (Flat) {
    const auto Level = static_cast<INT16>(Times(X(0), kHalfRoot) >> 1);
    for (int Index = 0; Index < kJpegBlockSide; ++Index)
      X(Index) = Level;
    return;
  }

  const int Sum = Times(X(0), kHalfRoot) + Times(X(4), kHalfRoot);
  const int Difference = Times(X(0), kHalfRoot) - Times(X(4), kHalfRoot);
  const int EvenMix = Times(X(2) + X(6), kHalfRoot);
  const int EvenOuter = Times(X(2) + EvenMix, kSecant2);
  const int EvenInner = Times(X(2) - EvenMix, kSecant6);
  const int Even[] = {Sum + EvenOuter, Difference + EvenInner, Difference - EvenInner, Sum - EvenOuter};

  const int OddMix = Times(X(1) + X(3) + X(5) + X(7), kHalfRoot);
  const int Middle = Times(X(3) + X(5), kHalfRoot);
  const int OddOuter = Times(X(1) + X(3) + OddMix, kSecant2);
  const int OddInner = Times(X(1) + X(3) - OddMix, kSecant6);
  const int Odd[] = {Times(X(1) + Middle + OddOuter, kSecant1), Times(X(1) - Middle + OddInner, kSecant3),
                     Times(X(1) - Middle - OddInner, kSecant5), Times(X(1) + Middle - OddOuter, kSecant7)};

  for (int Index = 0; Index < kJpegBlockSide / 2; ++Index) {
    X(Index) = static_cast<INT16>((Even[Index] + Odd[Index]) >> 1);
    X(kJpegBlockSide - 1 - Index) = static_cast<INT16>((Even[Index] - Odd[Index]) >> 1);
  }
}

// What the transform makes of a block that has only its DC coefficient: this one value at every pixel.
INT16 FlatLevel(INT16 Dc) {
  INT16 Row[kJpegBlockSide] = {Dc};
  InverseDct8(Row, 1);
  INT16 Column[kJpegBlockSide] = {Row[0]};
  InverseDct8(Column, 1);
  return Column[0];
}

// Averages each square of 2^Reduction pixels on a side into the start of the block, row by row. Each value is
// written where no later square reads.
void ShrinkBlock(Block& Values, int Reduction) {
  const int Side = kJpegBlockSide >> Reduction;
  const int Square = 1 << Reduction;
  for (int Y = 0; Y < Side; ++Y) {
    for (int X = 0; X < Side; ++X) {
      int Sum = 0;
      for (int Row = Y * Square; Row < (Y + 1) * Square; ++Row) {
        for (int Column = X * Square; Column < (X + 1) * Square; ++Column)
          Sum += Values[Row * kJpegBlockSide + Column];
      }
      Values[Y * Side + X] = static_cast<INT16>((Sum + Square * Square / 2) >> 2 * Reduction);
    }
  }
}

// Leaves the block's pixels at 1 / 2^Reduction of its size in Values, row by row from its start. At the largest
// reduction the block is one pixel and only that is written: a large picture drawn small has hundreds of thousands of
// blocks, and clearing all 64 values of each to use one is wasted.
void DecodeJpegBlock(CJpegBitReader& Bits, const JPEG_TABLES& Tables, INT16& Predictor, int Reduction, Block& Values) {
  const bool DcOnly = Reduction == kLargestJpegReduction;
  if (!DcOnly)
    Values.fill(0);
  Predictor = static_cast<INT16>(Predictor + DecodeHuffmanSymbol(Bits, Tables.Dc).Value);
  const auto Dc = static_cast<INT16>(Predictor * Tables.Quantisation[0]);
  for (int Position = 1; Position < kJpegBlockSize; ++Position) {
    const auto [Symbol, Value] = DecodeHuffmanSymbol(Bits, Tables.Ac);
    if (Symbol == kEndOfBlock)
      break;
    Position += Symbol >> 4;
    if (Position >= kJpegBlockSize)
      Bits.Fail(JPEG_FAULT::PastTheBlock);
    else if (!DcOnly)
      Values[kZigzagToNatural[Position]] = static_cast<INT16>(Value * Tables.Quantisation[Position]);
  }
  if (DcOnly) {
    Values[0] = FlatLevel(Dc);
    return;
  }
  Values[0] = Dc;
  for (int Row = 0; Row < kJpegBlockSide; ++Row)
    InverseDct8(&Values[Row * kJpegBlockSide], 1);
  for (int Column = 0; Column < kJpegBlockSide; ++Column)
    InverseDct8(&Values[Column], kJpegBlockSide);
  if (Reduction > 0)
    ShrinkBlock(Values, Reduction);
}

// The blocks that cover 8 x 8 pixels, or 16 x 16 when the chrominance is subsampled.
struct JPEG_MCU {
  int Shift;      // from a pixel's place to its chrominance sample's
  int Reduction;  // each block is decoded at 1 / 2^Reduction of its size
  Block Luminance[4];
  Block Cb;
  Block Cr;

  // Subsampled chrominance is already that much smaller.
  int ChromaReduction() const { return std::max(Reduction - Shift, 0); }

  // Of a pixel of the decoded, and so reduced, unit.
  UINT32 ColourAt(int X, int Y) const {
    const int Side = kJpegBlockSide >> Reduction;
    const Block& Quarter = Luminance[Y / Side * 2 + X / Side];
    const int Level = Quarter[Y % Side * Side + X % Side] + kLevelShift;
    const int ChromaSide = kJpegBlockSide >> ChromaReduction();
    const auto ChromaPlace = [this](int Place) { return (Place << Reduction >> Shift) >> ChromaReduction(); };
    const int Chroma = ChromaPlace(Y) * ChromaSide + ChromaPlace(X);
    return YCbCrToRgb(static_cast<INT16>(Level), Cb[Chroma], Cr[Chroma]);
  }
};

struct DC_PREDICTORS {
  INT16 Y = 0;
  INT16 Cb = 0;
  INT16 Cr = 0;
};

void DecodeJpegMcu(CJpegBitReader& Bits, const JPEG_STREAM& Stream, DC_PREDICTORS& Predictors, JPEG_MCU& Mcu) {
  const auto& [Luminance, Chrominance] = Stream.Tables;
  for (Block& Quarter : std::span(Mcu.Luminance, Stream.Subsampled ? 4 : 1))
    DecodeJpegBlock(Bits, Luminance, Predictors.Y, Mcu.Reduction, Quarter);
  DecodeJpegBlock(Bits, Chrominance, Predictors.Cb, Mcu.ChromaReduction(), Mcu.Cb);
  DecodeJpegBlock(Bits, Chrominance, Predictors.Cr, Mcu.ChromaReduction(), Mcu.Cr);
}

// Calls Store(index of the pixel, 0x00RRGGBB) for every pixel of the picture at 1 / 2^Reduction of its size.
template <typename StorePixel>
JPEG_FAULT DecodeJpegMcus(const JPEG_STREAM& Stream, int Reduction, StorePixel Store) {
  CJpegBitReader Bits(Stream.EntropyData);
  DC_PREDICTORS Predictors;
  JPEG_MCU Mcu{.Shift = Stream.Subsampled ? 1 : 0, .Reduction = Reduction};
  const int Side = kJpegBlockSide << Mcu.Shift;
  const int Width = static_cast<int>(Stream.Size.Width), Height = static_cast<int>(Stream.Size.Height);
  const IMAGE_SIZE Output = ReducedJpegSize(Stream, Reduction);
  const int OutputWidth = static_cast<int>(Output.Width), OutputHeight = static_cast<int>(Output.Height);
  const int OutputSide = Side >> Reduction;
  const UINT32 Interval = Stream.RestartInterval.value_or(0);
  UINT32 Count = 0;
  for (int Top = 0; Top < Height; Top += Side) {
    for (int Left = 0; Left < Width; Left += Side) {
      DecodeJpegMcu(Bits, Stream, Predictors, Mcu);
      if (!Bits.Ok())
        return Bits.Fault();
      const int OutputTop = Top >> Reduction, OutputLeft = Left >> Reduction;
      for (int Y = 0; Y < std::min(OutputSide, OutputHeight - OutputTop); ++Y) {
        for (int X = 0; X < std::min(OutputSide, OutputWidth - OutputLeft); ++X)
          Store(static_cast<UINTN>(OutputTop + Y) * OutputWidth + OutputLeft + X, Mcu.ColourAt(X, Y));
      }
      if (Interval != 0 && ++Count % Interval == 0 && Bits.SkipRestartMarker())
        Predictors = {};
    }
  }
  return JPEG_FAULT::None;
}

UINT64 PixelCount(IMAGE_SIZE Size) {
  return UINT64{Size.Width} * Size.Height;
}

bool Covers(IMAGE_SIZE Size, IMAGE_SIZE Other) {
  return Size.Width >= Other.Width && Size.Height >= Other.Height;
}

}  // namespace

IMAGE_SIZE ReducedJpegSize(const JPEG_STREAM& Stream, int Reduction) {
  const UINT32 Rounding = (1u << Reduction) - 1;
  return {(Stream.Size.Width + Rounding) >> Reduction, (Stream.Size.Height + Rounding) >> Reduction};
}

UINT32 YCbCrToRgb(INT16 Y, INT16 Cb, INT16 Cr) {
  constexpr int kRedPerCr = 23400, kGreenPerCb = 5638, kGreenPerCr = 11700, kBluePerCb = 28190;
  const auto Channel = [Y](int Colour) {
    return static_cast<UINT32>(std::clamp((Y * (1 << kFractionBits) + Colour) >> kFractionBits, 0, 0xFF));
  };
  return Channel(kRedPerCr * Cr) << 16 | Channel(-kGreenPerCb * Cb - kGreenPerCr * Cr) << 8 |
         Channel((kGreenPerCb * Cb >> 3) + kBluePerCb * Cb);
}

bool DecodeJpeg(const JPEG_STREAM& Stream, std::span<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> Output, int Reduction) {
  if (Reduction < 0 || Reduction > kLargestJpegReduction ||
      Output.size() < PixelCount(ReducedJpegSize(Stream, Reduction)))
    return false;
  return DecodeJpegMcus(Stream, Reduction, [Output](UINTN Index, UINT32 Colour) {
           Output[Index] = std::bit_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>(Colour);
         }) == JPEG_FAULT::None;
}

JPEG_FAULT FindJpegFault(const JPEG_STREAM& Stream) {
  // Each block's coefficients are all read even at the largest reduction, where it comes to one pixel.
  return DecodeJpegMcus(Stream, kLargestJpegReduction, [](UINTN, UINT32) {});
}

bool DecodeJpegToRgb24(const JPEG_STREAM& Stream, MutableByteSpan Output) {
  return Output.size() / 3 >= PixelCount(Stream.Size) &&
         DecodeJpegMcus(Stream, 0, [Output](UINTN Index, UINT32 Colour) {
           Output[3 * Index] = static_cast<UINT8>(Colour >> 16);
           Output[3 * Index + 1] = static_cast<UINT8>(Colour >> 8);
           Output[3 * Index + 2] = static_cast<UINT8>(Colour);
         }) == JPEG_FAULT::None;
}

EFI_STATUS JpegToBlt(ByteSpan Data, BLT_IMAGE& Image) {
  const std::optional<JPEG_STREAM> Stream = ScanJpegMarkers(Data);
  if (!Stream)
    return EFI_UNSUPPORTED;
  if (EFI_STATUS Status = PrepareBltImage(Image, Stream->Size); EFI_ERROR(Status))
    return Status;
  return DecodeJpeg(*Stream, Image.Buffer.Elements<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>()) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS JpegToBltScaled(ByteSpan Data, IMAGE_SIZE Size, BLT_IMAGE& Image) {
  const std::optional<JPEG_STREAM> Stream = ScanJpegMarkers(Data);
  if (!Stream)
    return EFI_UNSUPPORTED;
  int Reduction = 0;
  while (Reduction < kLargestJpegReduction && Covers(ReducedJpegSize(*Stream, Reduction + 1), Size))
    ++Reduction;
  BLT_IMAGE Reduced;
  if (EFI_STATUS Status = PrepareBltImage(Reduced, ReducedJpegSize(*Stream, Reduction)); EFI_ERROR(Status))
    return Status;
  if (!DecodeJpeg(*Stream, Reduced.Buffer.Elements<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>(), Reduction))
    return EFI_UNSUPPORTED;
  if (EFI_STATUS Status = PrepareBltImage(Image, Size); EFI_ERROR(Status))
    return Status;
  ScaleImageBilinear(Reduced, Image);
  return EFI_SUCCESS;
}
