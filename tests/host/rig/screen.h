// An open toolkit screen on the rig's display, with the setup's pictures and a pointer that the test moves.
// The test drives the loop itself: every action runs the passes that it takes to act and to show the result.
// To answer a dialog that a handler opens, queue its keys beforehand with rig::After.
#pragma once

#include <initializer_list>

#include "tests/host/rig/firmware.h"
#include "toolkit/core/screen.h"
#include "toolkit/input/input_manager.h"
#include "toolkit/widgets/properties.h"

namespace rig {

class Screen final : private CPointerSource {
 public:
  // The cursor starts out hidden, so that it is in no test's way.
  Screen();
  ~Screen();

  // The parent for the test's pages.
  CElement* Layer() const { return GetScreenController().GetPageLayer(); }

  // A plain element with a background colour.
  CElement* AddBox(CElement* Parent, const raster::IntRect& Place, raster::Argb Colour) const;

  // A widget or container, styled.
  template <typename Widget>
  Widget* Add(CElement* Parent, std::initializer_list<PROPERTY_ITEM> Properties) const {
    auto* Made = new Widget(Parent);
    Made->ApplyProperties(Properties);
    return Made;
  }

  // Runs passes until the display is up to date, without waiting for animations. Aborts if it never is.
  void Update();
  // Lets time pass, one frame at a time.
  void Wait(Duration Time);
  // Until no animation is running, or for ten seconds.
  void Settle();

  void Press(UINT16 ScanCode, CHAR16 Character = 0, UINT32 ShiftState = 0);
  void Type(const std::u16string& Text);

  void MoveTo(int X, int Y);
  void ButtonDown(int X, int Y);
  void ButtonUp();
  void Click(int X, int Y);
  void Click(const CElement* Element);  // in its middle
  // With the button down, in equal steps. It stays down.
  void DragTo(int X, int Y, int Steps = 1, Duration StepTime = 0ms);
  // Positive notches are up.
  void Wheel(int Notches);
  // Any state at all.
  void Report(const POINTER_STATE& State);

  // Whether the display equals what drawing everything afresh gives.
  bool MatchesFullRepaint();

 private:
  EFI_STATUS ReadPointerState(POINTER_STATE& State) override;
  POINTER_DEVICE_PROTOCOL* GetDevice() const override { return nullptr; }

  POINTER_STATE mPointer;
  bool mPointerChanged = false;
};

}  // namespace rig
