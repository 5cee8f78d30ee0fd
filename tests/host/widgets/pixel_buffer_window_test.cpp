#include "toolkit/widgets/pixel_buffer_window.h"

#include "tests/host/widgets/fixture.h"

namespace {

struct CLIENT : HOSTED_GRAPHICS_PROTOCOL {
  static CLIENT& Of(HOSTED_GRAPHICS_PROTOCOL* This) { return *static_cast<CLIENT*>(This); }

  CLIENT() : HOSTED_GRAPHICS_PROTOCOL{} {
    GetSize = [](HOSTED_GRAPHICS_PROTOCOL* This, UINT32* Across, UINT32* Down) {
      std::tie(*Across, *Down) = std::pair(Of(This).Width, Of(This).Height);
      return EFI_SUCCESS;
    };
    GetPosition = [](HOSTED_GRAPHICS_PROTOCOL* This, UINT32, UINT32* Row, UINT32* Column) {
      std::tie(*Row, *Column) = std::pair(Of(This).Top, Of(This).Left);
      return EFI_SUCCESS;
    };
    SetPosition = [](HOSTED_GRAPHICS_PROTOCOL* This, UINT32 Row, UINT32 Column) {
      std::tie(Of(This).Top, Of(This).Left) = std::pair(Row, Column);
      return EFI_SUCCESS;
    };
    GetPixels = [](HOSTED_GRAPHICS_PROTOCOL* This, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Pixels) {
      std::fill_n(Pixels, Of(This).Width * Of(This).Height, EFI_GRAPHICS_OUTPUT_BLT_PIXEL{.Blue = 0xFF});
      return EFI_SUCCESS;
    };
  }

  UINT32 Left = 300;
  UINT32 Top = 200;
  UINT32 Width = 160;
  UINT32 Height = 100;
};

class PixelBufferWindow : public WidgetTest {
 protected:
  PixelBufferWindow() { Window->Refresh(); }

  void Drag(int FromX, int FromY, int ToX, int ToY) {
    Screen.ButtonDown(FromX, FromY);
    Screen.DragTo(ToX, ToY);
    Window->Refresh();
    Screen.ButtonUp();
  }

  CLIENT Client;
  CPixelBufferWindow* Window = new CPixelBufferWindow(Screen.Layer(), &Client);
};

TEST_F(PixelBufferWindow, ShowsTheClientsFrameWhereTheClientHasIt) {
  EXPECT_EQ(Window->GetElement()->GetBounds(), (raster::IntRect{298, 180, 462, 302}));
  EXPECT_THAT(PixelsOf({300, 200, 460, 300}), testing::Each(kBlue));
  Window->Refresh(std::vector<raster::Pixel>(160 * 100, kGreen));
  EXPECT_THAT(PixelsOf({300, 200, 460, 300}), testing::Each(kGreen));

  Window->Refresh(std::vector<raster::Pixel>(5, kRed));
  Client.Width = Client.Height = 0x10000;
  Window->Refresh();
  EXPECT_THAT(PixelsOf({300, 200, 460, 300}), testing::Each(kGreen));
}

TEST_F(PixelBufferWindow, IsDraggedByItsBandOnlyAndStaysOnTheScreen) {
  Drag(350, 250, 400, 400);
  EXPECT_EQ(std::pair(Client.Left, Client.Top), std::pair(300u, 200u));
  Drag(350, 190, 400, 400);
  EXPECT_EQ(std::pair(Client.Left, Client.Top), std::pair(350u, 410u));
  Drag(400, 400, 1020, 0);
  EXPECT_EQ(std::pair(Client.Left, Client.Top), std::pair(862u, 20u));
  EXPECT_TRUE(Screen.MatchesFullRepaint());
}

}  // namespace
