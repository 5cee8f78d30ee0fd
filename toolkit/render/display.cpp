#include "toolkit/render/display.h"

int CDisplay::GetWidth() const {
  return mGraphics ? static_cast<int>(mGraphics->Mode->Info->HorizontalResolution) : 0;
}

int CDisplay::GetHeight() const {
  return mGraphics ? static_cast<int>(mGraphics->Mode->Info->VerticalResolution) : 0;
}

void CDisplay::SaveScreen() {
  mSavedScreen = {};
  mSavedScreen = raster::Bitmap(GetWidth(), GetHeight());
  if (EFI_ERROR(Transfer(mSavedScreen, EfiBltVideoToBltBuffer, mSavedScreen.Bounds())))
    mSavedScreen = {};
}

void CDisplay::RestoreScreen() {
  Transfer(mSavedScreen, EfiBltBufferToVideo, mSavedScreen.Bounds());
}

void CDisplay::FlushDirtyRects(const raster::Bitmap& Frame, std::span<const raster::IntRect> Areas) {
  for (const raster::IntRect& Area : Areas)
    Transfer(Frame, EfiBltBufferToVideo, Area);
}

// A program that was booted may have left the device in a smaller mode.
EFI_STATUS CDisplay::Transfer(const raster::Bitmap& Pixels, EFI_GRAPHICS_OUTPUT_BLT_OPERATION Operation,
                              const raster::IntRect& Wanted) {
  const raster::IntRect Area = Wanted.Intersection({0, 0, GetWidth(), GetHeight()});
  if (Area.IsEmpty())
    return EFI_SUCCESS;
  auto* Buffer = reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(const_cast<raster::Pixel*>(Pixels.Row(0)));
  return mGraphics->Blt(mGraphics, Buffer, Operation, Area.Left, Area.Top, Area.Left, Area.Top, Area.Width(),
                        Area.Height(), Pixels.Width() * sizeof(raster::Pixel));
}

CDisplay& GetDisplay() {
  static CDisplay& Instance = *new CDisplay;
  return Instance;
}
