#include "toolkit/images/image_cache.h"

#include <uthash.h>

#include <algorithm>
#include <vector>

#include "engine/post/post_images.h"
#include "platform/protocols/image.h"
#include "toolkit/files/resource.h"
#include "toolkit/images/image_decoders.h"

namespace {

struct IMAGE_LIMITS {
  UINTN FileSize;
  int Side;
};

constexpr IMAGE_LIMITS kFileLimits{32 << 20, 4096};
// Anyone can put the fall-back picture on a stick, and it is read before a password is asked for.
constexpr IMAGE_LIMITS kFallBackLimits{1 << 20, 512};
constexpr std::string_view kFallBackPath = "file://invalid.png";
constexpr size_t kLongestPath = 255;

// The frames of two animations have consecutive ids, and are read by their index.
constexpr UINT16 kFirstFrameId = 2385;
constexpr UINT16 kIdsPerAnimation = 30;
constexpr UINT16 kAnimationCount = 2;
constexpr UINTN kFrameCount = 28;

// Pictures by the bytes of a key. Entries never move or go.
class CImageTable {
 public:
  raster::Bitmap* Find(ByteSpan Key) const {
    ENTRY* Found = nullptr;
    HASH_FIND(Handle, mEntries, Key.data(), Key.size(), Found);
    return Found ? &Found->Image : nullptr;
  }

  const raster::Bitmap* Store(ByteSpan Key, raster::Bitmap Image) {
    if (raster::Bitmap* Present = Find(Key))
      return &(*Present = std::move(Image));
    auto* Entry = new ENTRY{{Key.begin(), Key.end()}, std::move(Image)};
    HASH_ADD_KEYPTR(Handle, mEntries, Entry->Key.data(), Entry->Key.size(), Entry);
    return &Entry->Image;
  }

  template <typename Decoder>
  const raster::Bitmap* FindOrDecode(ByteSpan Key, Decoder Decode) {
    if (const raster::Bitmap* Present = Find(Key))
      return Present;
    raster::Bitmap Image = Decode();
    return Image.IsEmpty() ? GetDefaultImage() : Store(Key, std::move(Image));
  }

 private:
  struct ENTRY {
    std::vector<UINT8> Key;
    raster::Bitmap Image;
    UT_hash_handle Handle = {};
  };

  ENTRY* mEntries = nullptr;
};

CImageTable gImagesByPath;
CImageTable gImagesByGuid;
CImageTable gImagesById;

raster::Bitmap DecodeImageFile(std::string_view Path, const IMAGE_LIMITS& Limits) {
  return DecodeImage(ReadWholeResource(Path, Limits.FileSize).Span(), Limits.Side);
}

raster::Bitmap DecodeFirmwareVolumeImage(const EFI_GUID& File) {
  return DecodeImage(ReadFvFileSection(File).Span());
}

raster::Bitmap DecodeImageById(const EFI_GUID& Package, UINT16 Id) {
  const auto* Images = LocateProtocol<IMAGE_PACKAGE_PROTOCOL>();
  if (!Images)
    return {};
  const UINT8* Data = nullptr;
  UINTN Size = 0;
  const bool IsFrame = Id >= kFirstFrameId && Id < kFirstFrameId + kAnimationCount * kIdsPerAnimation;
  const EFI_STATUS Status =
      IsFrame ? Images->ReadFrame(&Package, Id, kFrameCount, (Id - kFirstFrameId) % kIdsPerAnimation, &Data, &Size)
              : Images->ReadImage(&Package, Id, &Data, &Size);
  return Status == EFI_SUCCESS && Data ? DecodeImage({Data, Size}) : raster::Bitmap();
}

}  // namespace

const raster::Bitmap* GetDefaultImage() {
  static const raster::Bitmap Image = DecodeImageFile(kFallBackPath, kFallBackLimits);
  return Image.IsEmpty() ? nullptr : &Image;
}

const raster::Bitmap* GetImageByPath(std::string_view Path) {
  if (Path.empty() || Path.size() > kLongestPath)
    return GetDefaultImage();
  return gImagesByPath.FindOrDecode(BytesOfElements(Path), [Path] { return DecodeImageFile(Path, kFileLimits); });
}

const raster::Bitmap* GetImageByReference(const EFI_GUID& Package, UINT16 ImageId) {
  if (ImageId != 0)
    return gImagesById.FindOrDecode(BytesOf(ImageId), [&] { return DecodeImageById(Package, ImageId); });
  return gImagesByGuid.FindOrDecode(BytesOf(Package), [&] { return DecodeFirmwareVolumeImage(Package); });
}

void DecodeImagesAhead(const EFI_GUID& Package, std::span<const UINT16> ImageIds) {
  for (const UINT16 Id : ImageIds) {
    if (Id == 0 || gImagesById.Find(BytesOf(Id)))
      continue;
    if (raster::Bitmap Image = DecodeImageById(Package, Id); !Image.IsEmpty())
      gImagesById.Store(BytesOf(Id), std::move(Image));
  }
}

const raster::Bitmap* RegisterPixelImage(std::span<const raster::Pixel> Pixels, int Width, int Height,
                                         const EFI_GUID& Key) {
  if (Pixels.empty())
    return GetDefaultImage();
  raster::Bitmap Image(Width, Height);
  if (Pixels.size() >= Image.Pixels().size())
    std::copy_n(Pixels.begin(), Image.Pixels().size(), Image.Pixels().begin());
  return gImagesByGuid.Store(BytesOf(Key), std::move(Image));
}
