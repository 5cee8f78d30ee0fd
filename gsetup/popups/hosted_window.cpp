#include "gsetup/popups/hosted_window.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/uefi/services.h"
#include "toolkit/application.h"
#include "toolkit/core/screen.h"
#include "toolkit/input/input_manager.h"
#include "toolkit/render/display.h"
#include "toolkit/widgets/pixel_buffer_window.h"

namespace {

using BltPixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;
using raster::IntRect;

HOSTED_GRAPHICS_PROTOCOL* gHostedGraphics;
Weak<CPixelBufferWindow> gHostedWindow;
bool gHostedShownByToggle;
bool gHostedShownByMode;

// What the client is given in place of the real interfaces.
EFI_GRAPHICS_OUTPUT_PROTOCOL gHostedGop;
POINTER_DEVICE_PROTOCOL gHostedPointer;

POINTER_DEVICE_PROTOCOL* BoardPointer() {
  const CPointerSource* Source = GetInputManager().GetPointerSource();
  return Source ? Source->GetDevice() : nullptr;
}

// Nothing for a rectangle that no screen could show, which keeps all later sums small.
std::optional<IntRect> CheckedRect(UINTN X, UINTN Y, UINTN Width, UINTN Height) {
  if (std::max({X, Y, Width, Height}) > raster::Bitmap::kMaxSide)
    return std::nullopt;
  return IntRect::FromSize(X, Y, Width, Height);
}

// Empty when the client cannot tell, or claims more than the screen.
IntRect GetClientFrame() {
  UINT32 Top = 0, Left = 0, Width = 0, Height = 0;
  if (EFI_ERROR(gHostedGraphics->GetPosition(gHostedGraphics, 0, &Top, &Left)) ||
      EFI_ERROR(gHostedGraphics->GetSize(gHostedGraphics, &Width, &Height)))
    return {};
  const IntRect Frame = CheckedRect(Left, Top, Width, Height).value_or(IntRect{});
  const CScreenController& Screen = GetScreenController();
  return Frame.Width() <= Screen.GetScreenWidth() && Frame.Height() <= Screen.GetScreenHeight() ? Frame : IntRect{};
}

bool ClientHasPointer(INT32 X, INT32 Y) {
  if (!IsHostedWindowActive() || gHostedWindow->IsBeingDragged())
    return false;
  const IntRect Frame = GetClientFrame();
  return Frame.Left < X && X < Frame.Right && Frame.Top < Y && Y < Frame.Bottom;
}

EFI_STATUS HostedPointerPosition(POINTER_DEVICE_PROTOCOL*, INT32* X, INT32* Y, INT32* Z) {
  if (!gHostedGraphics)
    return EFI_SUCCESS;
  POINTER_DEVICE_PROTOCOL* Pointer = BoardPointer();
  if (!Pointer || !IsHostedWindowActive())
    return EFI_UNSUPPORTED;
  const EFI_STATUS Status = Pointer->GetPosition(Pointer, X, Y, Z);
  if (ClientHasPointer(*X, *Y))
    return Status;
  *X = *Y = *Z = 0;
  return EFI_NOT_READY;
}

EFI_STATUS HostedPointerState(POINTER_DEVICE_PROTOCOL* This, POINTER_BUTTON_STATE* State) {
  if (!gHostedGraphics)
    return EFI_SUCCESS;
  INT32 X = 0, Y = 0, Z = 0;
  *State = POINTER_BUTTON_STATE::None;
  if (EFI_STATUS Status = HostedPointerPosition(This, &X, &Y, &Z); EFI_ERROR(Status))
    return Status;
  return BoardPointer()->GetButtonState(BoardPointer(), State);
}

// Pixels in memory that stand for a rectangle of the screen.
struct PIXEL_AREA {
  IntRect Place;
  void* Pixels;
  UINTN RowBytes;

  UINT8* At(int X, int Y) const {
    return static_cast<UINT8*>(Pixels) + (Y - Place.Top) * RowBytes + (X - Place.Left) * sizeof(BltPixel);
  }
};

void CopyOverlap(const PIXEL_AREA& From, const PIXEL_AREA& To) {
  const IntRect Common = From.Place.Intersection(To.Place);
  for (int Y = Common.Top; Y < Common.Bottom; ++Y)
    std::memcpy(To.At(Common.Left, Y), From.At(Common.Left, Y), Common.Width() * sizeof(BltPixel));
}

// What the window shows, or black when the frame has changed its size since.
std::vector<raster::Pixel> GetFramePixels(const IntRect& Frame) {
  const raster::Bitmap* Shown = gHostedWindow->GetPicture();
  if (Shown && Shown->Width() == Frame.Width() && Shown->Height() == Frame.Height())
    return {Shown->Pixels().begin(), Shown->Pixels().end()};
  return std::vector<raster::Pixel>(static_cast<size_t>(Frame.Width()) * Frame.Height());
}

void CopyIntoHostedBitmap(const PIXEL_AREA& Buffer) {
  const IntRect Frame = GetClientFrame();
  std::vector<raster::Pixel> Pixels = GetFramePixels(Frame);
  CopyOverlap(Buffer, {Frame, Pixels.data(), Frame.Width() * sizeof(BltPixel)});
  gHostedWindow->Refresh(Pixels);
}

void CopyFromHostedBitmap(const PIXEL_AREA& Buffer) {
  const IntRect Frame = GetClientFrame();
  std::vector<raster::Pixel> Pixels = GetFramePixels(Frame);
  CopyOverlap({Frame, Pixels.data(), Frame.Width() * sizeof(BltPixel)}, Buffer);
}

EFI_STATUS HostedBlt(EFI_GRAPHICS_OUTPUT_PROTOCOL*, BltPixel* Buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION Operation,
                     UINTN SourceX, UINTN SourceY, UINTN DestinationX, UINTN DestinationY, UINTN Width, UINTN Height,
                     UINTN Delta) {
  if (!gHostedWindow)
    return EFI_NOT_FOUND;
  const bool Draws = Operation == EfiBltBufferToVideo;
  if (!Draws && Operation != EfiBltVideoToBltBuffer)
    return EFI_SUCCESS;
  if (Draws && !Buffer) {
    gHostedWindow->GetElement()->SetVisible(false);
    return EFI_SUCCESS;
  }

  const std::optional<IntRect> Source = CheckedRect(SourceX, SourceY, Width, Height);
  const std::optional<IntRect> Destination = CheckedRect(DestinationX, DestinationY, Width, Height);
  if (!Buffer || !Source || !Destination)
    return EFI_INVALID_PARAMETER;
  const IntRect OnScreen = Draws ? *Destination : *Source;
  const IntRect InBuffer = Draws ? *Source : *Destination;
  const PIXEL_AREA Whole = {{}, Buffer, Delta != 0 ? Delta : Width * sizeof(BltPixel)};
  const PIXEL_AREA Part = {OnScreen, Whole.At(InBuffer.Left, InBuffer.Top), Whole.RowBytes};
  if (Draws) {
    gHostedWindow->GetElement()->SetVisible(true);
    CopyIntoHostedBitmap(Part);
  } else {
    CopyFromHostedBitmap(Part);
  }
  return EFI_SUCCESS;
}

void MakeSubstitutes(const EFI_GRAPHICS_OUTPUT_PROTOCOL& Graphics, const POINTER_DEVICE_PROTOCOL& Pointer) {
  gHostedGop = {
      .QueryMode =
          [](auto*, UINT32 Mode, UINTN* Size, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** Info) {
            return GetDisplay().GetGraphics()->QueryMode(GetDisplay().GetGraphics(), Mode, Size, Info);
          },
      .SetMode = [](auto*,
                    UINT32 Mode) { return GetDisplay().GetGraphics()->SetMode(GetDisplay().GetGraphics(), Mode); },
      .Blt = HostedBlt,
      .Mode = Graphics.Mode,
  };
  gHostedPointer = Pointer;
  gHostedPointer.GetPosition = HostedPointerPosition;
  gHostedPointer.GetButtonState = HostedPointerState;
}

EFI_STATUS LocateHostedWindowProtocol() {
  if (gHostedGraphics)
    return EFI_SUCCESS;
  if (!GetScreenController().GetRoot() || !BoardPointer())
    return EFI_NOT_FOUND;
  gHostedGraphics = LocateProtocol<HOSTED_GRAPHICS_PROTOCOL>();
  if (!gHostedGraphics)
    return EFI_NOT_FOUND;
  MakeSubstitutes(*GetDisplay().GetGraphics(), *BoardPointer());
  gHostedWindow = new CPixelBufferWindow(GetScreenController().GetPageLayer(), gHostedGraphics);
  gHostedWindow->GetElement()->SetVisible(false);
  gHostedGraphics->SetPointerInterface(gHostedGraphics, &gHostedPointer);
  gHostedGraphics->SetGraphicsOutput(gHostedGraphics, &gHostedGop, true);
  gHostedGraphics->Start(gHostedGraphics);
  return EFI_SUCCESS;
}

void ShowHostedWindow() {
  gHostedGraphics->Show(gHostedGraphics);
  gHostedWindow->GetElement()->SetVisible(true);
  gHostedWindow->Refresh();
}

}  // namespace

bool IsHostedWindowActive() {
  return gHostedWindow && gHostedGraphics->Active;
}

void ToggleHostedWindow() {
  if (EFI_ERROR(LocateHostedWindowProtocol()))
    return;
  if (IsHostedWindowActive())
    return HideHostedWindow();
  ShowHostedWindow();
  RaiseHostedWindow();
  gHostedShownByToggle = true;
}

void RaiseHostedWindow() {
  if (gHostedWindow)
    gHostedWindow->GetElement()->RaiseSelf();
}

void HideHostedWindow() {
  gHostedShownByToggle = gHostedShownByMode = false;
  if (!IsHostedWindowActive())
    return;
  gHostedGraphics->Hide(gHostedGraphics);
  gHostedWindow->GetElement()->SetVisible(false);
  gHostedWindow->GetElement()->LowerSelf();
}

EFI_STATUS EnterHostedWindowMode(HostedInputMode Mode) {
  if (EFI_STATUS Status = LocateHostedWindowProtocol(); EFI_ERROR(Status))
    return Status;
  // Clients have no mode of their own for hexadecimal digits.
  gHostedGraphics->SetInputMode(gHostedGraphics, Mode == HostedInputMode::Hexadecimal ? HostedInputMode::Text : Mode);
  if (!IsHostedWindowActive())
    ShowHostedWindow();
  RaiseHostedWindow();
  gHostedShownByMode = !gHostedShownByToggle;
  return EFI_SUCCESS;
}

void LeaveHostedWindowMode() {
  if (gHostedShownByMode)
    HideHostedWindow();
  if (gHostedGraphics)
    gHostedGraphics->SetInputMode(gHostedGraphics, HostedInputMode::None);
}

bool HostedWindowKeepsMode() {
  return IsHostedWindowActive() &&
         gHostedWindow->GetElement()->ContainsPoint(GetInputManager().GetPointerX(), GetInputManager().GetPointerY());
}

bool IsPointerInHostedWindow(UINT32 X, UINT32 Y) {
  if (!gHostedGraphics)
    return false;
  const bool Inside = ClientHasPointer(X, Y);
  gHostedGraphics->SetPointerInterface(gHostedGraphics, Inside ? &gHostedPointer : nullptr);
  return Inside;
}

void ReleaseHostedWindow() {
  if (!gHostedGraphics)
    return;
  HideHostedWindow();
  gHostedGraphics->Release(gHostedGraphics);
  gHostedGraphics->SetPointerInterface(gHostedGraphics, nullptr);
  gHostedGraphics->SetGraphicsOutput(gHostedGraphics, nullptr, false);
  GetScreenController().GetPageLayer()->RemoveChild(gHostedWindow->GetElement());
  gHostedWindow = nullptr;
  gHostedGraphics = nullptr;
}
