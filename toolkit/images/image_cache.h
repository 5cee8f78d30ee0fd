// Every picture is decoded once and shared. The cache owns them until the driver ends, and elements only borrow them.
// A picture that cannot be had gives the fall-back picture, or null without one, and is tried again the next time.
#pragma once

#include <span>
#include <string_view>

#include "platform/raster/bitmap.h"
#include "platform/uefi/types.h"

// The fall-back picture.
const raster::Bitmap* GetDefaultImage();

// By a name of the file layer.
const raster::Bitmap* GetImageByPath(std::string_view Path);
// By its id in a package of the image protocol; the id alone is the key. With an id of 0, the GUID is that of a
// firmware file or a key given to RegisterPixelImage.
const raster::Bitmap* GetImageByReference(const EFI_GUID& Package, UINT16 ImageId);
// Decodes the pictures of the ids before their first use. One that the package lacks is left to that use, and to its
// fall-back picture.
void DecodeImagesAhead(const EFI_GUID& Package, std::span<const UINT16> ImageIds);
// Copies the pixels; too few leave the picture transparent. Whoever borrowed an earlier picture of that key now has the
// new one.
const raster::Bitmap* RegisterPixelImage(std::span<const raster::Pixel> Pixels, int Width, int Height,
                                         const EFI_GUID& Key);
