#include "engine/post/graphics_screen.h"

#include <optional>

#include "engine/engine_state.h"
#include "engine/post/post_screen.h"
#include "engine/support/device_paths.h"

namespace {

UINTN Difference(UINTN First, UINTN Second) {
  return First > Second ? First - Second : Second - First;
}

SCREEN_RECT WholeScreen() {
  const IMAGE_SIZE Screen = GetGopResolution();
  return {0, 0, Screen.Width, Screen.Height};
}

}  // namespace

void FindConsoleGraphicsOutput() {
  gGraphicsOutput = nullptr;
  for (EFI_HANDLE Handle : HandleList(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid)) {
    if (DevicePathOfHandle(Handle) != nullptr)
      gGraphicsOutput = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  }
}

IMAGE_SIZE GetGopResolution() {
  if (gGraphicsOutput == nullptr || gGraphicsOutput->Mode->Info == nullptr)
    return {};
  return {gGraphicsOutput->Mode->Info->HorizontalResolution, gGraphicsOutput->Mode->Info->VerticalResolution};
}

bool IsUltraHighResolution() {
  const IMAGE_SIZE Screen = GetGopResolution();
  return Screen.Width >= 3840 || Screen.Height >= 2160;
}

namespace {

struct SCREEN_MODE {
  UINT32 Number;
  IMAGE_SIZE Size;
};

std::optional<SCREEN_MODE> FindNearestMode(IMAGE_SIZE Wanted) {
  if (gGraphicsOutput == nullptr)
    return std::nullopt;
  std::optional<SCREEN_MODE> Nearest;
  UINTN NearestDistance = 0;
  for (UINT32 Mode = 0; Mode < gGraphicsOutput->Mode->MaxMode; ++Mode) {
    PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> Info;
    UINTN Size = 0;
    if (EFI_ERROR(gGraphicsOutput->QueryMode(gGraphicsOutput, Mode, &Size, Info.Receive())) || Size == 0)
      continue;
    const UINTN Distance =
        Difference(Info->HorizontalResolution, Wanted.Width) + Difference(Info->VerticalResolution, Wanted.Height);
    if (!Nearest || Distance <= NearestDistance) {
      Nearest = SCREEN_MODE{Mode, {Info->HorizontalResolution, Info->VerticalResolution}};
      NearestDistance = Distance;
    }
  }
  return Nearest;
}

}  // namespace

void SetGopModeForResolution(IMAGE_SIZE Wanted) {
  if (const std::optional<SCREEN_MODE> Nearest = FindNearestMode(Wanted))
    gGraphicsOutput->SetMode(gGraphicsOutput, Nearest->Number);
}

void SetGopModeToHold(IMAGE_SIZE Picture) {
  const std::optional<SCREEN_MODE> Nearest = FindNearestMode(Picture);
  if (Nearest && Nearest->Size.Width >= Picture.Width && Nearest->Size.Height >= Picture.Height)
    gGraphicsOutput->SetMode(gGraphicsOutput, Nearest->Number);
}

void ClearGraphicsScreen() {
  FillScreenRect(WholeScreen(), {});
}

void FillScreenRect(const SCREEN_RECT& Rect, BLT_PIXEL Colour) {
  if (gGraphicsOutput != nullptr)
    gGraphicsOutput->Blt(gGraphicsOutput, &Colour, EfiBltVideoFill, 0, 0, Rect.X, Rect.Y, Rect.Width, Rect.Height, 0);
}

BLT_IMAGE ReadScreenRect(const SCREEN_RECT& Rect) {
  BLT_IMAGE Image;
  if (gGraphicsOutput == nullptr ||
      EFI_ERROR(PrepareBltImage(Image, {static_cast<UINT32>(Rect.Width), static_cast<UINT32>(Rect.Height)})) ||
      EFI_ERROR(gGraphicsOutput->Blt(gGraphicsOutput, Image.Pixels(), EfiBltVideoToBltBuffer, Rect.X, Rect.Y, 0, 0,
                                     Rect.Width, Rect.Height, 0)))
    return {};
  return Image;
}

BLT_IMAGE ReadWholeScreen() {
  return ReadScreenRect(WholeScreen());
}

void WriteWholeScreen(const BLT_IMAGE& Image) {
  if (gGraphicsOutput == nullptr || !Image.Buffer)
    return;
  if (const IMAGE_SIZE Size = {Image.Width, Image.Height}; Size != GetGopResolution())
    SetGopModeForResolution(Size);
  gGraphicsOutput->Blt(gGraphicsOutput, Image.Pixels(), EfiBltBufferToVideo, 0, 0, 0, 0, Image.Width, Image.Height, 0);
}

BLT_IMAGE SaveScreenImage() {
  return gQuietBoot ? ReadWholeScreen() : BLT_IMAGE();
}

void RestoreScreenImage(const BLT_IMAGE& Saved) {
  if (Saved.Buffer) {
    SetConsoleScreenMode(CONSOLE_SCREEN_MODE::Graphics);
    WriteWholeScreen(Saved);
  }
  if (gST->ConOut != nullptr && (!gQuietBoot || gGraphicsOutput == nullptr))
    SwitchToTextPostScreen();
}
