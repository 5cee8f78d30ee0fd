#include "engine/post/post_images.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/image/bmp.h"
#include "engine/image/jpeg.h"
#include "engine/support/hii_strings.h"
#include "platform/uefi/firmware_volume.h"

bool gScaleBootLogo = true;
IMAGE_SIZE gImageScreenSize;

namespace {

DrawnRectScope* gDrawnRectScope;

// Operating systems expect a boot logo within 40 % of each side, with its middle at 38.2 % of the height.
constexpr UINT64 LogoShare(UINT64 Pixels) {
  return Pixels * 4 / 10;
}
constexpr INTN LogoTop(INTN ScreenHeight, INTN Height) {
  return ScreenHeight * 382 / 1000 - Height / 2;
}

bool Exceeds(IMAGE_SIZE Image, IMAGE_SIZE Screen) {
  return Image.Width > Screen.Width || Image.Height > Screen.Height;
}

IMAGE_SIZE FitIntoLogoBox(IMAGE_SIZE Image, IMAGE_SIZE Screen) {
  UINT64 Width = LogoShare(Screen.Width);
  UINT64 Height = LogoShare(Screen.Height);
  if (Height * Image.Width >= Width * Image.Height)
    Height = LogoShare(UINT64{Image.Height} * Screen.Width) / Image.Width;
  else
    Width = LogoShare(UINT64{Image.Width} * Screen.Height) / Image.Height;
  return {std::max<UINT32>(static_cast<UINT32>(Width), 1), std::max<UINT32>(static_cast<UINT32>(Height), 1)};
}

struct POSITION {
  INTN X;
  INTN Y;
};

POSITION Place(const BLT_IMAGE& Image, IMAGE_SIZE Screen, IMAGE_PLACEMENT Placement, INTN X, INTN Y) {
  const INTN SpareWidth = INTN{Screen.Width} - Image.Width;
  const INTN SpareHeight = INTN{Screen.Height} - Image.Height;
  const bool IsLogoSized = Image.Width <= LogoShare(Screen.Width) && Image.Height <= LogoShare(Screen.Height);
  switch (Placement) {
    case IMAGE_PLACEMENT::CentreTop: return {SpareWidth / 2, Y};
    case IMAGE_PLACEMENT::RightTop: return {SpareWidth - X, Y};
    case IMAGE_PLACEMENT::RightCentre: return {SpareWidth - X, SpareHeight / 2};
    case IMAGE_PLACEMENT::RightBottom: return {SpareWidth - X, SpareHeight - Y};
    case IMAGE_PLACEMENT::CentreBottom: return {SpareWidth / 2, SpareHeight - Y};
    case IMAGE_PLACEMENT::LeftBottom: return {X, SpareHeight - Y};
    case IMAGE_PLACEMENT::LeftCentre: return {X, SpareHeight / 2};
    case IMAGE_PLACEMENT::Centre:
      return {SpareWidth / 2, IsLogoSized ? LogoTop(Screen.Height, Image.Height) : SpareHeight / 2};
    default: return {X, Y};
  }
}

// The part of an image that is on the screen, along one axis.
struct VISIBLE_SPAN {
  VISIBLE_SPAN(INTN Position, UINTN ImageLength, UINTN ScreenLength)
      : Source(Position < 0 ? std::min(0 - static_cast<UINTN>(Position), ImageLength) : 0),
        Destination(Position > 0 ? std::min(static_cast<UINTN>(Position), ScreenLength) : 0),
        Length(std::min(ImageLength - Source, ScreenLength - Destination)) {}

  UINTN Source;
  UINTN Destination;
  UINTN Length;
};

}  // namespace

DrawnRectScope::DrawnRectScope() {
  gDrawnRectScope = this;
}

DrawnRectScope::~DrawnRectScope() {
  gDrawnRectScope = nullptr;
}

void DrawnRectScope::GrowDrawnRect(const SCREEN_RECT& Drawn) {
  if (mRect.Width == 0)
    mRect = Drawn;
  const UINTN Left = std::min(mRect.X, Drawn.X);
  const UINTN Top = std::min(mRect.Y, Drawn.Y);
  const UINTN Right = std::max(mRect.X + mRect.Width, Drawn.X + Drawn.Width);
  const UINTN Bottom = std::max(mRect.Y + mRect.Height, Drawn.Y + Drawn.Height);
  mRect = {Left, Top, Right - Left, Bottom - Top};
}

PoolBuffer ReadFvFileSection(const EFI_GUID& File) {
  for (EFI_HANDLE Handle : HandleList(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid)) {
    const auto* Volume = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(Handle);
    void* Data = nullptr;
    UINTN Size = 0;
    UINT32 Authentication = 0;
    if (Volume != nullptr &&
        !EFI_ERROR(Volume->ReadSection(Volume, &File, EFI_SECTION_RAW, 0, &Data, &Size, &Authentication)))
      return PoolBuffer::Adopt(Data, Size);
  }
  return {};
}

std::optional<IMAGE_SIZE> MeasurePostImage(ByteSpan File) {
  if (HasBmpSignature(File))
    return MeasureBmp(File);
  if (const std::optional<JPEG_STREAM> Stream = HasJpegSignature(File) ? ScanJpegMarkers(File) : std::nullopt)
    return Stream->Size;
  return std::nullopt;
}

EFI_STATUS DecodePostImage(ByteSpan File, BLT_IMAGE& Image) {
  if (HasBmpSignature(File))
    return BmpToBlt(File, Image);
  return HasJpegSignature(File) ? JpegToBlt(File, Image) : EFI_UNSUPPORTED;
}

EFI_STATUS DecodePostImageScaled(ByteSpan File, IMAGE_SIZE Size, BLT_IMAGE& Image) {
  if (MeasurePostImage(File) == Size)
    return DecodePostImage(File, Image);
  if (HasBmpSignature(File))
    return BmpToBltScaled(File, Size, Image);
  return HasJpegSignature(File) ? JpegToBltScaled(File, Size, Image) : EFI_UNSUPPORTED;
}

EFI_STATUS DrawImageClipped(ByteSpan File, IMAGE_PLACEMENT Placement, INTN X, INTN Y, bool FitMode, IMAGE_SIZE* Size) {
  if (Size != nullptr)
    *Size = {};
  FindConsoleGraphicsOutput();
  if (gGraphicsOutput == nullptr)
    return EFI_UNSUPPORTED;
  const std::optional<IMAGE_SIZE> Own = MeasurePostImage(File);
  if (!Own)
    return EFI_UNSUPPORTED;

  if (FitMode && !gScaleBootLogo && Exceeds(*Own, GetGopResolution()))
    SetGopModeToHold(*Own);
  gImageScreenSize = GetGopResolution();

  // A picture is decoded only at the size at which it is drawn, and not at all when it is not drawn.
  BLT_IMAGE Image;
  const bool Fitted = gDrawnRectScope != nullptr && gScaleBootLogo;
  if (!Fitted && Exceeds(*Own, gImageScreenSize)) {
    if (Size != nullptr)
      *Size = *Own;
    return EFI_SUCCESS;
  }
  const IMAGE_SIZE Drawn = Fitted ? FitIntoLogoBox(*Own, gImageScreenSize) : *Own;
  if (const EFI_STATUS Status = DecodePostImageScaled(File, Drawn, Image); EFI_ERROR(Status))
    return Status;
  if (Size != nullptr)
    *Size = *Own;
  if (Fitted && Placement == IMAGE_PLACEMENT::CentreTop)
    Y = LogoTop(gImageScreenSize.Height, Image.Height);
  BlitImagePlaced(Image, Placement, X, Y);
  return EFI_SUCCESS;
}

void BlitImagePlaced(const BLT_IMAGE& Image, IMAGE_PLACEMENT Placement, INTN X, INTN Y) {
  const IMAGE_SIZE Screen = GetGopResolution();
  const POSITION Position = Place(Image, Screen, Placement, X, Y);
  const VISIBLE_SPAN Across(Position.X, Image.Width, Screen.Width);
  const VISIBLE_SPAN Down(Position.Y, Image.Height, Screen.Height);
  if (Across.Length == 0 || Down.Length == 0)
    return;
  gGraphicsOutput->Blt(gGraphicsOutput, Image.Pixels(), EfiBltBufferToVideo, Across.Source, Down.Source,
                       Across.Destination, Down.Destination, Across.Length, Down.Length,
                       Image.Width * sizeof(BLT_PIXEL));
  if (gDrawnRectScope != nullptr)
    gDrawnRectScope->GrowDrawnRect({Across.Destination, Down.Destination, Across.Length, Down.Length});
}

namespace {

// The font measures a line only by drawing it. It wraps at the width of the image that it would make for itself, and
// clearing that image, a whole screen of 800x600, cost a boot more than the rest of drawing its texts; a few rows of
// that width are enough for the first line, which is all that is shown.
bool RenderFirstLine(const CHAR16* Text, const EFI_FONT_DISPLAY_INFO& Look, BLT_IMAGE& Image) {
  constexpr UINT16 kFontImageWidth = 800;
  constexpr UINT16 kTrialRows = 64;
  BLT_IMAGE Trial;
  if (EFI_ERROR(PrepareBltImage(Trial, {kFontImageWidth, kTrialRows})))
    return false;
  EFI_IMAGE_OUTPUT Output = {kFontImageWidth, kTrialRows, {}};
  Output.Image.Bitmap = Trial.Pixels();
  EFI_IMAGE_OUTPUT* Target = &Output;
  PoolPtr<EFI_HII_ROW_INFO> Rows;
  UINTN RowCount = 0;
  if (EFI_ERROR(gHiiFont->StringToImage(gHiiFont, EFI_HII_OUT_FLAG_WRAP, Text, &Look, &Target, 0, 0, Rows.Receive(),
                                        &RowCount, nullptr)) ||
      RowCount == 0 || Rows->LineWidth == 0 || Rows->LineWidth > kFontImageWidth || Rows->LineHeight > kTrialRows)
    return false;
  if (EFI_ERROR(PrepareBltImage(Image, {static_cast<UINT32>(Rows->LineWidth), static_cast<UINT32>(Rows->LineHeight)})))
    return false;
  for (UINT32 Y = 0; Y < Image.Height; ++Y)
    std::copy_n(Trial.Pixels() + Y * kFontImageWidth, Image.Width, Image.Pixels() + Y * Image.Width);
  return true;
}

}  // namespace

EFI_STATUS RenderStringToBitmap(const CHAR16* Text, BLT_PIXEL Foreground, BLT_PIXEL Background, BLT_IMAGE& Image) {
  const EFI_FONT_DISPLAY_INFO Look = {Foreground, Background, 0, {}};
  if (RenderFirstLine(Text, Look, Image))
    return EFI_SUCCESS;
  Image = {};

  // Else the font draws the text into an image of its own, and then again into one of the first line's size.
  PoolPtr<EFI_IMAGE_OUTPUT> Trial;
  PoolPtr<EFI_HII_ROW_INFO> Rows;
  UINTN RowCount = 0;
  if (const EFI_STATUS Status = gHiiFont->StringToImage(gHiiFont, EFI_HII_OUT_FLAG_WRAP, Text, &Look, Trial.Receive(),
                                                        0, 0, Rows.Receive(), &RowCount, nullptr);
      EFI_ERROR(Status))
    return Status;
  const PoolPtr<BLT_PIXEL> TrialBitmap(Trial ? Trial->Image.Bitmap : nullptr);
  if (RowCount == 0)
    return EFI_UNSUPPORTED;

  EFI_IMAGE_OUTPUT Line = {static_cast<UINT16>(Rows->LineWidth), static_cast<UINT16>(Rows->LineHeight), {}};
  if (const EFI_STATUS Status = PrepareBltImage(Image, {Line.Width, Line.Height}); EFI_ERROR(Status))
    return Status;
  Line.Image.Bitmap = Image.Pixels();
  EFI_IMAGE_OUTPUT* Target = &Line;
  return gHiiFont->StringToImage(gHiiFont, EFI_HII_OUT_FLAG_WRAP, Text, &Look, &Target, 0, 0, nullptr, nullptr,
                                 nullptr);
}
