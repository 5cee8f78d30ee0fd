// Drawing images and text on the graphics screen during post.
#pragma once

#include <optional>

#include "engine/post/graphics_screen.h"
#include "platform/protocols/post_screen.h"

// Images drawn while a DrawnRectScope is open are scaled to fit 40 % of the screen.
extern bool gScaleBootLogo;
// The resolution of the post screen, which is put back before a loader starts.
extern IMAGE_SIZE gImageScreenSize;

// Collects the bounding rectangle of the images drawn while it lives.
class DrawnRectScope {
 public:
  DrawnRectScope();
  ~DrawnRectScope();
  DrawnRectScope(const DrawnRectScope&) = delete;
  DrawnRectScope& operator=(const DrawnRectScope&) = delete;

  void GrowDrawnRect(const SCREEN_RECT& Drawn);
  // Empty when nothing was drawn.
  const SCREEN_RECT& Rect() const { return mRect; }

 private:
  SCREEN_RECT mRect;
};

// The first raw section of a firmware file, from whichever volume has it. Empty when none has.
PoolBuffer ReadFvFileSection(const EFI_GUID& File);

// Draws a BMP or JPEG file. One that is larger than the screen is left out, unless FitMode finds it a larger graphics
// mode. Size, when given, receives the image's own size.
EFI_STATUS DrawImageClipped(ByteSpan File, IMAGE_PLACEMENT Placement, INTN X, INTN Y, bool FitMode,
                            IMAGE_SIZE* Size = nullptr);
// The size that a BMP or JPEG file's headers give; nothing for a file that the decoders refuse at its headers.
std::optional<IMAGE_SIZE> MeasurePostImage(ByteSpan File);
EFI_STATUS DecodePostImage(ByteSpan File, BLT_IMAGE& Image);
// Decodes straight to Size, reading no more of a large picture than that needs.
EFI_STATUS DecodePostImageScaled(ByteSpan File, IMAGE_SIZE Size, BLT_IMAGE& Image);
// Clips to the screen.
void BlitImagePlaced(const BLT_IMAGE& Image, IMAGE_PLACEMENT Placement, INTN X, INTN Y);

// One line in the HII font.
EFI_STATUS RenderStringToBitmap(const CHAR16* Text, BLT_PIXEL Foreground, BLT_PIXEL Background, BLT_IMAGE& Image);
