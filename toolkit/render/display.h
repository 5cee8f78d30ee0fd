// The graphics device that the toolkit shows its frames on.
#pragma once

#include <span>

#include "platform/raster/bitmap.h"
#include "platform/uefi/graphics.h"
#include "platform/uefi/status.h"

class CDisplay {
 public:
  // Null lets go of the device.
  void SetGraphics(EFI_GRAPHICS_OUTPUT_PROTOCOL* Graphics) { mGraphics = Graphics; }
  EFI_GRAPHICS_OUTPUT_PROTOCOL* GetGraphics() const { return mGraphics; }
  // Of the device's current mode; 0 without a device.
  int GetWidth() const;
  int GetHeight() const;

  // Keeps a copy of the screen while something else uses it. Restoring does nothing without a copy.
  void SaveScreen();
  void RestoreScreen();

  void FlushDirtyRects(const raster::Bitmap& Frame, std::span<const raster::IntRect> Areas);

 private:
  EFI_STATUS Transfer(const raster::Bitmap& Pixels, EFI_GRAPHICS_OUTPUT_BLT_OPERATION Operation,
                      const raster::IntRect& Wanted);

  EFI_GRAPHICS_OUTPUT_PROTOCOL* mGraphics = nullptr;
  raster::Bitmap mSavedScreen;
};

CDisplay& GetDisplay();
