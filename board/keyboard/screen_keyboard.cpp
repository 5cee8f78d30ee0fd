/*
 * Draws a small keyboard over setup's screen and turns pointer clicks on it into keystrokes. The
 * client table at the end is the way in: setup gives it a graphics output, starts it, shows it and
 * passes it the pointer, and each pointer reading finds the key beneath, may strike it and
 * repaints if something changed. All calls share one state, apart from the active flag, which is
 * in the client itself.
 */
#include "board/keyboard/screen_keyboard.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "board/console/key_code.h"
#include "platform/memory.h"
#include "platform/protocols/hosted_graphics.h"
#include "platform/raster/geometry.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/services.h"

namespace board {
namespace {

using Client = HOSTED_GRAPHICS_PROTOCOL;
using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;
using raster::IntRect;

constexpr CHAR16 kBackspaceKey = u'←';
constexpr CHAR16 kEnterKey = u'►';
constexpr CHAR16 kShiftKey = u'↑';
// Four rows of eleven keys, the last one the space. The length must stay a multiple of kColumns,
// since the height counts full rows only.
constexpr std::u16string_view kKeys = u"1234567890←qwertyuiop►asdfghjkl-↑zxcvbnm,._ ";
// The keys that work in decimal mode. Shift is not among them.
constexpr std::u16string_view kNumberKeys = u"1234567890-.←►";

constexpr int kColumns = 11;
constexpr int kKeyWidth = 34;
constexpr int kKeyHeight = 28;
constexpr int kGap = 4;
constexpr int kWidth = kGap + kColumns * (kKeyWidth + kGap);
constexpr int kHeight = kGap + kKeys.size() / kColumns * (kKeyHeight + kGap);
constexpr int kBottomMargin = 8;

// The order is blue, green, red.
constexpr Pixel kBackground = {0x1C, 0x18, 0x15};
constexpr Pixel kKeyFace = {0x46, 0x41, 0x3C};
constexpr Pixel kLitFace = {0x6A, 0x60, 0x12};
constexpr Pixel kInk = {0xFF, 0xFF, 0xFF};
constexpr Pixel kGrayedInk = {0x76, 0x70, 0x69};

struct KEYBOARD_STATE {
  EFI_GRAPHICS_OUTPUT_PROTOCOL* Graphics = nullptr;
  UINT32 Left = 0;
  UINT32 Top = 0;
  HostedInputMode Mode = HostedInputMode::None;
  std::optional<UINTN> Hovered;
  bool Pressed = false;
  bool Shifted = false;
} gState;

// Relative to the keyboard's corner. Key 13, the e, is in column 2 of row 1, so its left is 4 + 2
// * 38 = 80 and its top 4 + 32 = 36.
IntRect PlaceOf(UINTN Key) {
  return IntRect::FromSize(kGap + Key % kColumns * (kKeyWidth + kGap), kGap + Key / kColumns * (kKeyHeight + kGap),
                           kKeyWidth, kKeyHeight);
}

CHAR16 LabelOf(UINTN Key) {
  const CHAR16 Label = kKeys[Key];
  return gState.Shifted && Label >= u'a' && Label <= u'z' ? Label - u'a' + u'A' : Label;
}

bool IsUsable(UINTN Key) {
  return gState.Mode != HostedInputMode::Decimal || kNumberKeys.find(kKeys[Key]) != kNumberKeys.npos;
}

// The gaps between keys and the keys grayed out in this mode give nothing, so they neither light
// up nor strike.
std::optional<UINTN> KeyAt(int X, int Y) {
  for (UINTN Key = 0; Key < kKeys.size(); ++Key) {
    if (IsUsable(Key) && PlaceOf(Key).Intersects(IntRect::FromSize(X, Y, 1, 1)))
      return Key;
  }
  return std::nullopt;
}

// The system font draws light on black.
void PaintLabel(Pixel* Frame, const IntRect& Place, CHAR16 Label, Pixel Ink) {
  const auto* Font = LocateProtocol<EFI_HII_FONT_PROTOCOL>();
  PoolPtr<EFI_IMAGE_OUTPUT> Glyph;
  if (!Font || EFI_ERROR(Font->GetGlyph(Font, Label, nullptr, Glyph.Receive(), nullptr)) || !Glyph)
    return;
  // The bitmap is a pool allocation apart from the glyph's own. It is taken over before the size
  // check, so that the early return frees it too.
  const PoolPtr<Pixel> Dots(Glyph->Image.Bitmap);
  // A larger glyph would spill over its neighbours or out of the frame.
  if (Glyph->Width > Place.Width() || Glyph->Height > Place.Height())
    return;
  // A glyph of 8 by 19 dots starts 13 to the right of the key's left edge and 4 below its top.
  const int Left = Place.Left + (Place.Width() - Glyph->Width) / 2;
  const int Top = Place.Top + (Place.Height() - Glyph->Height) / 2;
  for (int Dot = 0; Dot < Glyph->Width * Glyph->Height; ++Dot) {
    if (Dots[Dot].Green != 0)
      Frame[(Top + Dot / Glyph->Width) * kWidth + Left + Dot % Glyph->Width] = Ink;
  }
}

void PaintKey(Pixel* Frame, UINTN Key) {
  const IntRect Place = PlaceOf(Key);
  const bool Lit = Key == gState.Hovered || (kKeys[Key] == kShiftKey && gState.Shifted);
  for (int Y = Place.Top; Y < Place.Bottom; ++Y)
    std::fill_n(Frame + Y * kWidth + Place.Left, Place.Width(), Lit ? kLitFace : kKeyFace);
  PaintLabel(Frame, Place, LabelOf(Key), IsUsable(Key) ? kInk : kGrayedInk);
}

// Frame must have room for 422 * 132 pixels, in rows without padding.
EFI_STATUS GetPixels(Client*, Pixel* Frame) {
  std::fill_n(Frame, kWidth * kHeight, kBackground);
  for (UINTN Key = 0; Key < kKeys.size(); ++Key)
    PaintKey(Frame, Key);
  return EFI_SUCCESS;
}

// While the keyboard is hidden or has no output this does nothing and succeeds, so the input mode
// can be set at any time.
EFI_STATUS Redraw(Client* This) {
  if (!This->Active || !gState.Graphics)
    return EFI_SUCCESS;
  std::vector<Pixel> Frame(kWidth * kHeight);
  GetPixels(This, Frame.data());
  return gState.Graphics->Blt(gState.Graphics, Frame.data(), EfiBltBufferToVideo, 0, 0, gState.Left, gState.Top, kWidth,
                              kHeight, 0);
}

void Strike(UINTN Key) {
  switch (kKeys[Key]) {
    // Shift stays on until it is struck again or the keyboard is shown or hidden.
    case kShiftKey: gState.Shifted = !gState.Shifted; break;
    case kBackspaceKey: InjectKey({SCAN_NULL, CHAR_BACKSPACE}); break;
    case kEnterKey: InjectKey({SCAN_NULL, CHAR_CARRIAGE_RETURN}); break;
    default: InjectKey({SCAN_NULL, LabelOf(Key)});
  }
}

// Setup offers or withdraws the pointer at each of its readings. Looking then misses no click, and unlike a timer it
// never interrupts setup's own drawing.
EFI_STATUS FollowPointer(Client* This, POINTER_DEVICE_PROTOCOL* Pointer) {
  INT32 X = 0, Y = 0, Z = 0;
  POINTER_BUTTON_STATE Buttons = POINTER_BUTTON_STATE::None;
  std::optional<UINTN> Key;
  // Without a pointer or a good reading there is no key, so a press under way ends without a
  // stroke. Left of the keyboard or above it the unsigned difference wraps, and as an int it is
  // negative again, which hits no key.
  if (Pointer && !EFI_ERROR(Pointer->GetPosition(Pointer, &X, &Y, &Z)) &&
      !EFI_ERROR(Pointer->GetButtonState(Pointer, &Buttons)))
    Key = KeyAt(X - gState.Left, Y - gState.Top);

  // On the release, since Enter takes the window away and a button still held would press what lies beneath.
  const bool WasPressed = std::exchange(gState.Pressed, Buttons == POINTER_BUTTON_STATE::Left);
  // The key under the pointer at the release counts, even when the press began on another.
  const bool Struck = Key && WasPressed && !gState.Pressed;
  if (Struck)
    Strike(*Key);
  // The new key is stored before the repaint, which reads it to choose the lit face. A stroke
  // repaints even on the same key, because Shift changes the labels.
  return std::exchange(gState.Hovered, Key) != Key || Struck ? Redraw(This) : EFI_SUCCESS;
}

// Needs the graphics output to be set first. On a screen of 1024 by 768 the corner comes to 301,
// 628.
EFI_STATUS Start(Client*) {
  if (!gState.Graphics)
    return EFI_NOT_READY;
  const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& Screen = *gState.Graphics->Mode->Info;
  gState.Left = (Screen.HorizontalResolution - kWidth) / 2;
  gState.Top = Screen.VerticalResolution - kHeight - kBottomMargin;
  return EFI_SUCCESS;
}

// Draws nothing itself. The picture comes from GetPixels or the next Redraw.
EFI_STATUS SetActive(Client* This, bool Active) {
  This->Active = Active;
  gState.Shifted = false;
  return EFI_SUCCESS;
}

Client gClient = {
    .Start = Start,
    .Show = [](Client* This) { return SetActive(This, true); },
    .Hide = [](Client* This) { return SetActive(This, false); },
    .GetPixels = GetPixels,
    .SetInputMode =
        [](Client* This, HostedInputMode Mode) {
          gState.Mode = Mode;
          return Redraw(This);
        },
    .GetSize =
        [](Client*, UINT32* Width, UINT32* Height) {
          *Width = kWidth;
          *Height = kHeight;
          return EFI_SUCCESS;
        },
    .SetPosition =
        [](Client*, UINT32 Top, UINT32 Left) {
          // Top comes before Left here, and both are UINT32, so the compiler would not notice a
          // swap.
          gState.Top = Top;
          gState.Left = Left;
          return EFI_SUCCESS;
        },
    .GetPosition =
        [](Client*, UINT32, UINT32* Top, UINT32* Left) {
          *Top = gState.Top;
          *Left = gState.Left;
          return EFI_SUCCESS;
        },
    .SetPointerInterface = FollowPointer,
    .Release =
        [](Client*) {
          // This drops the graphics output too, so Start fails until one is set again.
          gState = {};
          return EFI_SUCCESS;
        },
    .SetGraphicsOutput =
        [](Client*, EFI_GRAPHICS_OUTPUT_PROTOCOL* Graphics, BOOLEAN Use) {
          gState.Graphics = Use ? Graphics : nullptr;
          return EFI_SUCCESS;
        },
};

}  // namespace

EFI_STATUS StartScreenKeyboard() {
  EFI_HANDLE Handle = nullptr;
  return InstallProtocol(Handle, &gClient);
}

}  // namespace board
