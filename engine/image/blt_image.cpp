#include "engine/image/blt_image.h"

EFI_STATUS PrepareBltImage(BLT_IMAGE& Image, IMAGE_SIZE Size) {
  constexpr UINT64 kTooManyPixels = 0x40000000;
  const UINT64 Count = UINT64{Size.Width} * Size.Height;
  if (Count == 0 || Count >= kTooManyPixels)
    return EFI_UNSUPPORTED;
  Image.Width = Size.Width;
  Image.Height = Size.Height;

  const UINTN Bytes = Count * sizeof(EFI_GRAPHICS_OUTPUT_BLT_PIXEL);
  if (Image.Buffer)
    return Image.Buffer.size() < Bytes ? EFI_BUFFER_TOO_SMALL : EFI_SUCCESS;
  Image.Buffer = PoolBuffer(Bytes);
  return Image.Buffer ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}
