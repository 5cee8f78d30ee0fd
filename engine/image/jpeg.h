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

using HuffmanTable = std::vector<HUFFMAN_TRIPLE>;  // shortest codes first

inline constexpr int kJpegBlockSide = 8;
inline constexpr int kJpegBlockSize = kJpegBlockSide * kJpegBlockSide;

struct JPEG_TABLES {
  ByteSpan Quantisation;  // in zigzag order
  HuffmanTable Dc;
  HuffmanTable Ac;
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

// Each fills rows of the picture's own width. False when the output is too small or the data corrupt or truncated.
bool DecodeJpeg(const JPEG_STREAM& Stream, std::span<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> Output);
bool DecodeJpegToRgb24(const JPEG_STREAM& Stream, MutableByteSpan Output);

// EFI_UNSUPPORTED for a file that cannot be decoded; otherwise as PrepareBltImage.
EFI_STATUS JpegToBlt(ByteSpan Data, BLT_IMAGE& Image);

// Cb and Cr are centred on 0. The result is 0x00RRGGBB.
UINT32 YCbCrToRgb(INT16 Y, INT16 Cb, INT16 Cr);
