/*
 * Drives the toolkit's screen for a test. Input goes in as queued keys or as pointer states that
 * the input manager reads back through ReadPointerState, and each action ends in Update, which
 * draws until nothing more is requested. Time passes only in Wait, DragTo and what builds on them.
 */
#include "tests/host/rig/screen.h"

#include <cstdio>
#include <cstdlib>

#include "board/images/images.h"
#include "platform/protocols/image.h"
#include "toolkit/core/loop.h"
#include "toolkit/render/invalidation.h"

namespace rig {
namespace {

constexpr Duration kFrameTime = 10ms;
constexpr int kMaxUpdatePasses = 20;

// The first screen sets up the images; later ones find the protocol installed and leave it alone.
// LoadPackage has to come last, since it needs the protocol that StartImages provides.
void OfferSetupImages() {
  if (LocateProtocol<IMAGE_PACKAGE_PROTOCOL>())
    return;
  AddFirmwareSection(kSetupImagePackageGuid, EFI_SECTION_RAW, ReadGeneratedFile("images.bin"));
  board::StartImages();
  LocateProtocol<IMAGE_PACKAGE_PROTOCOL>()->LoadPackage(&kSetupImagePackageGuid);
}

}  // namespace

Screen::Screen() {
  OfferSetupImages();
  GetScreenController().Open(*LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>());
  GetScreenController().GetCursorElement()->SetVisible(false);
  GetInputManager().SetPointerSource(this);
}

Screen::~Screen() {
  // The input manager must let go of this object before it is gone.
  GetInputManager().SetPointerSource(nullptr);
  GetScreenController().Close();
}

CElement* Screen::AddBox(CElement* Parent, const raster::IntRect& Place, raster::Argb Colour) const {
  auto* Box = new CElement(Parent);
  Box->SetPosition(Place.Left, Place.Top);
  Box->SetSize(Place.Width(), Place.Height());
  Box->SetBackgroundColour(Colour);
  return Box;
}

void Screen::Update() {
  RunLoopPass();
  // Requests to animate do not count here, or a running animation would keep the loop going.
  for (int Pass = 0; IsFrameRequested(FrameStage::Render) || IsFrameRequested(FrameStage::Compose); ++Pass) {
    if (Pass == kMaxUpdatePasses) {
      std::fputs("The screen keeps asking to be drawn again.\n", stderr);
      std::abort();
    }
    RefreshScreen();
  }
}

// Each step is one frame or what is left of the time: 25 ms pass as 10, 10 and 5 if drawing takes
// none. A wait of zero does not even update.
void Screen::Wait(Duration Time) {
  for (const Duration End = Now() + Time; Now() < End; Update())
    RunFor(std::min(kFrameTime, End - Now()));
}

void Screen::Settle() {
  Update();
  for (const Duration End = Now() + 10s; IsFrameRequested(FrameStage::Animate) && Now() < End;)
    Wait(kFrameTime);
}

void Screen::Press(UINT16 ScanCode, CHAR16 Character, UINT32 ShiftState) {
  QueueKey(ScanCode, Character, ShiftState);
  Update();
}

void Screen::Type(const std::u16string& Text) {
  for (const CHAR16 Character : Text)
    Press(SCAN_NULL, Character);
}

void Screen::Report(const POINTER_STATE& State) {
  mPointer = State;
  mPointerChanged = true;
  Update();
}

EFI_STATUS Screen::ReadPointerState(POINTER_STATE& State) {
  State = mPointer;
  // A report is ready just once; until the next one, the state is unchanged and not ready.
  return std::exchange(mPointerChanged, false) ? EFI_SUCCESS : EFI_NOT_READY;
}

void Screen::MoveTo(int X, int Y) {
  // No button is named, so a move also releases one that was held. ButtonUp relies on this.
  Report({.X = X, .Y = Y});
}

void Screen::ButtonDown(int X, int Y) {
  // The pointer arrives with the button up, so that the press is a separate change at its target.
  MoveTo(X, Y);
  Wait(TimeToAimNextPress());
  Report({.X = X, .Y = Y, .Left = true});
}

void Screen::ButtonUp() {
  MoveTo(mPointer.X, mPointer.Y);
}

void Screen::Click(int X, int Y) {
  ButtonDown(X, Y);
  ButtonUp();
}

void Screen::Click(const CElement* Element) {
  Click(Element->GetAbsX() + Element->GetWidth() / 2, Element->GetAbsY() + Element->GetHeight() / 2);
}

void Screen::DragTo(int X, int Y, int Steps, Duration StepTime) {
  // A copy, because each report overwrites the pointer's state.
  const POINTER_STATE From = mPointer;
  for (int Step = 1; Step <= Steps; ++Step) {
    RunFor(StepTime);
    // Multiplying before dividing makes the last step land exactly on the target: from 0 to 10 in
    // four steps gives 2, 5, 7 and 10.
    Report({.X = From.X + (X - From.X) * Step / Steps, .Y = From.Y + (Y - From.Y) * Step / Steps, .Left = true});
  }
}

void Screen::Wheel(int Notches) {
  // Each notch is a report of its own.
  for (int Notch = 0; Notch < std::abs(Notches); ++Notch)
    Report({.X = mPointer.X, .Y = mPointer.Y, .WheelUp = Notches > 0, .WheelDown = Notches < 0});
}

bool Screen::MatchesFullRepaint() {
  RefreshScreen();
  // Taken after a normal refresh, so it shows what partial drawing has left on the display.
  const std::vector<UINT32> Shown = DisplayPixels();
  CElement* Root = GetScreenController().GetRoot();
  Root->DropCaches();
  GetInvalidationManager().SetRoot(Root);
  RefreshScreen();
  return DisplayPixels() == Shown;
}

}  // namespace rig
