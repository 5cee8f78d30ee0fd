/*
 * Runs the board's on-screen keyboard as a client drawing into a window that setup hosts. The
 * fixture wraps the two client functions through which setup hands over its graphics output and
 * pointer, keeps what was passed, and forwards the call. Focusing an edit box brings the keyboard
 * up, after which the tests click keys, drag the window, or call the recorded substitutes
 * directly. Positions come from the client's own frame, read afresh each time, so they stay right
 * after a drag.
 */
#include "gsetup/popups/hosted_window.h"

#include <gtest/gtest.h>

#include "board/keyboard/screen_keyboard.h"
#include "platform/uefi/services.h"
#include "tests/host/rig/whole_setup.h"
#include "toolkit/application.h"

namespace {

using namespace std::chrono_literals;
using BltPixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

constexpr UINT32 kKeyFace = 0x3C4146;

// The board's keyboard, and what setup hands it.
class HostedWindow : public testing::Test {
 protected:
  void SetUp() override {
    board::StartScreenKeyboard();
    Client = LocateProtocol<HOSTED_GRAPHICS_PROTOCOL>();
    // Static locals keep the functions found by the first test in the process. A later SetUp does
    // not overwrite them, so a wrapper cannot end up saved as its own target. Being static also
    // lets the lambdas use them without a capture, which a plain function pointer requires.
    static const auto SetGraphics = Client->SetGraphicsOutput;
    static const auto SetPointer = Client->SetPointerInterface;
    Client->SetGraphicsOutput = [](auto* This, auto* Given, BOOLEAN Use) {
      return SetGraphics(This, Graphics = Given, Use);
    };
    Client->SetPointerInterface = [](auto* This, auto* Given) { return SetPointer(This, Pointer = Given); };
    // The wrappers must be in place before the edit box is entered, or the first hand-over would
    // go unrecorded.
    EnterEditBox();
  }

  void EnterEditBox() {
    Setup.Enter();
    Setup.Open({"Main", "System Identity"});
    Setup.FocusRow("System Name");
    Setup.Click(Setup.ValueOf("System Name"));
  }

  raster::IntRect Frame() const {
    UINT32 Top, Left, Width, Height;
    // The position call yields top before left, while FromSize takes left first.
    Client->GetPosition(Client, 0, &Top, &Left);
    Client->GetSize(Client, &Width, &Height);
    return raster::IntRect::FromSize(Left, Top, Width, Height);
  }

  // Keys sit on a grid 38 pixels wide and 32 high. Row 2, column 10 is clicked at 400 across and
  // 82 down from the frame's corner.
  void ClickKey(int Row, int Column) { Setup.Click(Frame().Left + 20 + 38 * Column, Frame().Top + 18 + 32 * Row); }
  UINT32 FramePixel(int X, int Y) const { return rig::Pixel(Frame().Left + X, Frame().Top + Y); }

  rig::WholeSetup Setup;
  HOSTED_GRAPHICS_PROTOCOL* Client = nullptr;
  // Static because the capture-free wrappers write to them; they hold whatever setup passed last,
  // which may be null.
  static inline EFI_GRAPHICS_OUTPUT_PROTOCOL* Graphics;
  static inline POINTER_DEVICE_PROTOCOL* Pointer;
};

TEST_F(HostedWindow, TypesIntoTheEditBoxBeforeAndAfterADrag) {
  const raster::IntRect Before = Frame();
  EXPECT_EQ(FramePixel(6, 6), kKeyFace);
  // The grab point is 10 pixels above the client's frame, so the drag starts outside the area the
  // client owns.
  Setup.Drag(Before.Left + 50, Before.Top - 10, Before.Left - 150, Before.Top - 210);
  EXPECT_EQ(Frame(), Before.Translated(-200, -200));
  EXPECT_EQ(FramePixel(6, 6), kKeyFace);
  EXPECT_NE(rig::Pixel(Before.Left + 6, Before.Top + 6), kKeyFace);

  // The four clicks must leave "qW" at the end of the value. The second makes the next letter a
  // capital, and after the last the window is inactive.
  ClickKey(1, 0);
  ClickKey(2, 10);
  ClickKey(1, 1);
  ClickKey(1, 10);
  EXPECT_TRUE(Setup.ValueOf("System Name").ends_with("qW")) << Setup.ValueOf("System Name");
  EXPECT_FALSE(IsHostedWindowActive());
  EXPECT_NE(FramePixel(6, 6), kKeyFace);
}

TEST_F(HostedWindow, TheClientSeesThePointerOnlyInsideItsFrame) {
  Setup.MoveTo(Frame().Left + 1, Frame().Top + 1);
  POINTER_DEVICE_PROTOCOL* Substitute = Pointer;
  ASSERT_NE(Substitute, nullptr);
  INT32 X, Y, Z = 0;
  EXPECT_EQ(Substitute->GetPosition(Substitute, &X, &Y, &Z), EFI_SUCCESS);
  EXPECT_EQ(X, Frame().Left + 1);

  // The frame's first column already counts as outside, one pixel left of the position accepted
  // above. Setup then withdraws the pointer, but a client that kept the old one still gets a
  // defined answer.
  Setup.MoveTo(Frame().Left, Frame().Top + 1);
  EXPECT_EQ(Pointer, nullptr);
  EXPECT_EQ(Substitute->GetPosition(Substitute, &X, &Y, &Z), EFI_NOT_READY);
  EXPECT_EQ(X, 0);

  rig::PressKey(SCAN_UP);
  EXPECT_EQ(Substitute->GetPosition(Substitute, &X, &Y, &Z), EFI_UNSUPPORTED);
}

TEST_F(HostedWindow, ClipsWhatTheClientDrawsAndReads) {
  const raster::IntRect Place = Frame();
  const UINT32 Outside = FramePixel(-5, 5);
  std::vector<BltPixel> Red(20 * 20, {.Red = 0xFF});
  const auto Draw = [&](UINTN X, UINTN Y, UINTN Width, UINTN Height) {
    return Graphics->Blt(Graphics, Red.data(), EfiBltBufferToVideo, 0, 0, X, Y, Width, Height, 0);
  };
  // Covers -10 to 9 in both directions relative to the frame, so just its lower right quarter may
  // appear. Pixel (9, 9) turns red and (-5, 5) must not change.
  EXPECT_EQ(Draw(Place.Left - 10, Place.Top - 10, 20, 20), EFI_SUCCESS);
  EXPECT_EQ(Draw(Place.Right - 10, Place.Bottom - 10, 20, 20), EFI_SUCCESS);
  EXPECT_EQ(Draw(0, 0, 20, 20), EFI_SUCCESS);
  // At four bytes a pixel, a width of 2^62 makes a row of 2^64 bytes, which wraps to 0 in 64 bits.
  // The size has to be refused before such a product is relied on.
  EXPECT_EQ(Draw(Place.Left, Place.Top, UINTN{1} << 62, 4), EFI_INVALID_PARAMETER);
  Setup.Settle();
  EXPECT_EQ(FramePixel(9, 9), 0xFF0000U);
  EXPECT_EQ(FramePixel(10, 10), kKeyFace);
  EXPECT_EQ(FramePixel(Place.Width() - 1, Place.Height() - 1), 0xFF0000U);
  EXPECT_EQ(FramePixel(-5, 5), Outside);

  std::vector<BltPixel> Read(20 * 20, {.Blue = 7});
  Graphics->Blt(Graphics, Read.data(), EfiBltVideoToBltBuffer, Place.Right - 10, Place.Bottom - 10, 0, 0, 20, 20, 0);
  // Ten rows and columns of the block lie inside the frame. Index 9 is the last one read, and
  // index 10 keeps the blue 7 it was filled with.
  EXPECT_EQ(Read[9 * 20 + 9].Red, 0xFF);
  EXPECT_EQ(Read[9 * 20 + 10].Blue, 7);
}

TEST_F(HostedWindow, GoesWithSetupAndComesBackInTheNextRun) {
  // Kept from before Leave, since the recorded pointer becomes null. Drawing through the stale one
  // must fail with an error.
  EFI_GRAPHICS_OUTPUT_PROTOCOL* Substitute = Graphics;
  Setup.Leave();
  EXPECT_FALSE(Client->Active);
  EXPECT_EQ(Graphics, nullptr);
  BltPixel Pixel = {};
  EXPECT_EQ(Substitute->Blt(Substitute, &Pixel, EfiBltBufferToVideo, 0, 0, 0, 0, 1, 1, 0), EFI_NOT_FOUND);

  EnterEditBox();
  EXPECT_EQ(FramePixel(6, 6), kKeyFace);
}

}  // namespace
