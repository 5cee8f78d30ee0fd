#include "toolkit/widgets/pixel_buffer_window.h"

#include <algorithm>

#include "platform/uefi/status.h"
#include "toolkit/core/screen.h"

namespace {

constexpr int kBorder = 2;
constexpr int kFrameHeightsPerTitle = 5;
constexpr raster::Argb kFrameColour = 0xFFF08040;
constexpr raster::Argb kBlankColour = 0xFFEFEFEF;

int KeepWithin(int Position, int Length, int Limit) {
  return std::max(std::min(Position, Limit - Length), 0);
}

}  // namespace

CPixelBufferWindow::CPixelBufferWindow(CElement* Parent, HOSTED_GRAPHICS_PROTOCOL* Client)
    : CWidget(Parent), mClient(Client), mPicture(new CElement(mInner)) {
  GetElement()->SetBackgroundColour(kFrameColour);
  SetFocusable(true);
  mPicture->SetBackgroundColour(kBlankColour);
  mPicture->SetFocusable(true);
  mPicture->SetHitTestable(true);
}

void CPixelBufferWindow::Refresh() {
  if (!mClient || !FollowFrame())
    return;
  std::vector<raster::Pixel> Pixels(PixelCount());
  if (!EFI_ERROR(mClient->GetPixels(mClient, reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(Pixels.data()))))
    ShowPixels(std::move(Pixels));
}

void CPixelBufferWindow::Refresh(std::span<const raster::Pixel> Pixels) {
  if ((!mClient || FollowFrame()) && Pixels.size() == PixelCount())
    ShowPixels({Pixels.begin(), Pixels.end()});
}

// False, with nothing changed, when the client's frame is not one that the screen could show.
bool CPixelBufferWindow::FollowFrame() {
  UINT32 Top = 0, Left = 0, Width = 0, Height = 0;
  if (EFI_ERROR(mClient->GetPosition(mClient, 0, &Top, &Left)) || EFI_ERROR(mClient->GetSize(mClient, &Width, &Height)))
    return false;
  const auto ScreenWidth = static_cast<UINT32>(GetScreenController().GetScreenWidth());
  const auto ScreenHeight = static_cast<UINT32>(GetScreenController().GetScreenHeight());
  if (std::max(Left, Width) > ScreenWidth || std::max(Top, Height) > ScreenHeight)
    return false;

  const auto Frame = raster::IntRect::FromSize(Left, Top, Width, Height);
  if (Height != 0)
    mTitleHeight = Frame.Height() / kFrameHeightsPerTitle;
  // The client learns of a drag only when it ends, and until then must not pull the window back.
  if (!IsBeingDragged())
    GetElement()->SetPosition(Frame.Left - kBorder, Frame.Top - mTitleHeight);
  GetElement()->SetSize(Frame.Width() + 2 * kBorder, mTitleHeight + Frame.Height() + kBorder);
  return true;
}

size_t CPixelBufferWindow::PixelCount() const {
  return static_cast<size_t>(mPicture->GetWidth()) * static_cast<size_t>(mPicture->GetHeight());
}

void CPixelBufferWindow::ShowPixels(std::vector<raster::Pixel> Pixels) {
  // The fourth byte of a Blt pixel is reserved, and usually 0.
  for (raster::Pixel& Pixel : Pixels)
    Pixel = raster::WithAlpha(Pixel, raster::kOpaque);
  mPicture->SetBackgroundImageFromPixels(Pixels, HOSTED_GRAPHICS_PROTOCOL::kGuid);
  mPicture->SetShowBackgroundImage(true);
}

void CPixelBufferWindow::OnWidthChanged() {
  CWidget::OnWidthChanged();
  mPicture->SetX(kBorder);
  mPicture->SetWidth(std::max(mInner->GetWidth() - 2 * kBorder, 0));
}

void CPixelBufferWindow::OnHeightChanged() {
  CWidget::OnHeightChanged();
  mPicture->SetY(mTitleHeight);
  mPicture->SetHeight(std::max(mInner->GetHeight() - mTitleHeight - kBorder, 0));
}

void CPixelBufferWindow::OnPointerDown(const POINTER_EVENT& Event) {
  Draggable = Event.Target == GetElement();
  CWidget::OnPointerDown(Event);
}

void CPixelBufferWindow::OnPointerUp(const POINTER_EVENT& Event) {
  CWidget::OnPointerUp(Event);
  Draggable = false;

  CElement& Window = *GetElement();
  const CScreenController& Screen = GetScreenController();
  Window.SetPosition(KeepWithin(Window.GetX(), Window.GetWidth(), Screen.GetScreenWidth()),
                     KeepWithin(Window.GetY(), Window.GetHeight(), Screen.GetScreenHeight()));
  if (mClient)
    mClient->SetPosition(mClient, mPicture->GetAbsY(), mPicture->GetAbsX());
}
