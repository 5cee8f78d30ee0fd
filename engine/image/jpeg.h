// Baseline JPEG with three components (Y, Cb, Cr), sampled 4:4:4 or 4:2:0. The luminance uses the first quantisation
// and Huffman tables and the chrominance the second, whatever the headers' selectors say.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/image/blt_image.h"

struct HUFFMAN_TRIPLE {
  UINT8 Length;
  UINT8 Symbol;
  UINT16 Code;
};

inline constexpr int kFastHuffmanBits = 9;

struct HUFFMAN_TABLE {
  std::vector<HUFFMAN_TRIPLE> Triples;  // shortest codes first
  // By the next kFastHuffmanBits bits of the data: the length and the symbol (Length << 8 | Symbol) of the code that
  // they begin with, or 0 when that code is longer.
  std::array<UINT16, 1 << kFastHuffmanBits> Fast;
};

inline constexpr int kJpegBlockSide = 8;
inline constexpr int kJpegBlockSize = kJpegBlockSide * kJpegBlockSide;
// Decoding at 1 / 8 of the size takes a block's DC coefficient alone.
inline constexpr int kLargestJpegReduction = 3;

struct JPEG_TABLES {
  ByteSpan Quantisation;  // in zigzag order
  HUFFMAN_TABLE Dc;
  HUFFMAN_TABLE Ac;
};

// What the segments ahead of the scan say. It points into the file's bytes.
struct JPEG_STREAM {
  IMAGE_SIZE Size;
  bool Subsampled = false;  // 4:2:0
  bool IsJfif = false;
  std::optional<UINT16> RestartInterval;
  std::array<JPEG_TABLES, 2> Tables;  // luminance, chrominance
  ByteSpan EntropyData;
};

bool HasJpegSignature(ByteSpan Data);

// Nothing for a file that is malformed or outside the subset.
std::optional<JPEG_STREAM> ScanJpegMarkers(ByteSpan Data);
// The same, for the graphical toolkit: the file must be marked as JFIF and may not set a restart interval.
std::optional<JPEG_STREAM> ScanJfifMarkers(ByteSpan Data);

// The picture's size divided by 2^Reduction, rounded up: what a decode at that reduction delivers.
IMAGE_SIZE ReducedJpegSize(const JPEG_STREAM& Stream, int Reduction);

// Each fills rows of the picture's own width. False when the output is too small or the data corrupt or truncated.
// A Reduction from 1 to kLargestJpegReduction decodes each block at 1 / 2^Reduction of its size, averaging its pixels,
// into rows of ReducedJpegSize.
bool DecodeJpeg(const JPEG_STREAM& Stream, std::span<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> Output, int Reduction = 0);
bool DecodeJpegToRgb24(const JPEG_STREAM& Stream, MutableByteSpan Output);

// Why the coded data cannot be decoded: it ends before the last block, holds a code that its tables lack, or runs a
// block past its 64 coefficients.
enum class JPEG_FAULT : UINT8 { None, CutShort, UnknownCode, PastTheBlock };
// Reads the whole of the coded data, as a decode does, without storing the picture.
JPEG_FAULT FindJpegFault(const JPEG_STREAM& Stream);

// EFI_UNSUPPORTED for a file that cannot be decoded; otherwise as PrepareBltImage.
EFI_STATUS JpegToBlt(ByteSpan Data, BLT_IMAGE& Image);
// The same, scaled to Size: decoded at the smallest of 1/1, 1/2, 1/4 and 1/8 of its size that still covers Size, then
// scaled bilinearly.
EFI_STATUS JpegToBltScaled(ByteSpan Data, IMAGE_SIZE Size, BLT_IMAGE& Image);

// Cb and Cr are centred on 0. The result is 0x00RRGGBB.
UINT32 YCbCrToRgb(INT16 Y, INT16 Cb, INT16 Cr);
