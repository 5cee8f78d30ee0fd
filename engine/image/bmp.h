// Uncompressed, bottom-up Windows bitmaps of 1, 4, 8, 24 or 32 bits to the pixel.
#pragma once

#include <optional>

#include "engine/image/blt_image.h"

bool HasBmpSignature(ByteSpan Data);

// The bytes of a bitmap that was handed over without a size, going by its own header. Empty when it is not a bitmap.
ByteSpan BmpFileAt(const void* File);

// Nothing for a file that is malformed, truncated or of another kind.
std::optional<IMAGE_SIZE> MeasureBmp(ByteSpan Data);

// EFI_UNSUPPORTED for such a file; otherwise as PrepareBltImage.
EFI_STATUS BmpToBlt(ByteSpan Data, BLT_IMAGE& Image);
// The same, scaled to Size as ScaleBilinear would scale the whole picture, but reading only the pixels that it takes.
// A colour that the palette lacks is found only among those.
EFI_STATUS BmpToBltScaled(ByteSpan Data, IMAGE_SIZE Size, BLT_IMAGE& Image);

// The bytes of a 24-bit bitmap file of that size.
UINTN Bmp24FileSize(IMAGE_SIZE Size);
// Image as a 24-bit bitmap file: the header, then the rows from the bottom up, blue, green and red, each padded with
// zeros to a multiple of 4 bytes. File holds at least Bmp24FileSize bytes; zeros fill whatever follows.
void WriteBmp24(const BLT_IMAGE& Image, MutableByteSpan File);
