/*
 * Emulates graphics output on a plain array of pixels that tests can inspect or save as PNG.
 * Product code can draw through Blt or straight into the array, whose address the protocol's mode
 * structure gives as the frame buffer. Setting a mode replaces the pixels and refreshes that
 * address, so one read earlier must not be used afterwards. Only Blt counts written pixels and
 * reports screen writes to the console's reading clock.
 */
#include "tests/host/rig/display.h"

#include <png.h>

#include <algorithm>

#include "tests/host/rig/internal.h"
#include "tests/host/rig/protocols.h"

namespace rig {
namespace {

using Graphics = EFI_GRAPHICS_OUTPUT_PROTOCOL;

// The top byte of a pixel is reserved and may hold anything, so it is masked off before tests see
// a colour.
constexpr UINT32 kColourBits = 0x00FFFFFF;

// Protocol points to Mode, and Mode to Info and to the data of Pixels, so the object must stay
// where it is.
struct DISPLAY {
  std::vector<RESOLUTION> Modes;
  std::vector<UINT32> Pixels;
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION Info;
  EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE Mode;
  Graphics Protocol;
  UINT64 WrittenPixels = 0;
};

DISPLAY& Display() {
  return Lasting<DISPLAY>();
}

EFI_GRAPHICS_OUTPUT_MODE_INFORMATION Describe(RESOLUTION Size) {
  return {0, Size.Width, Size.Height, PixelBlueGreenRedReserved8BitPerColor, {}, Size.Width};
}

EFI_STATUS QueryMode(Graphics*, UINT32 Mode, UINTN* Size, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** Info) {
  if (Mode >= Display().Modes.size())
    return EFI_INVALID_PARAMETER;
  *Info = static_cast<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION*>(PoolCopy(BytesOf(Describe(Display().Modes[Mode]))));
  *Size = sizeof(**Info);
  return EFI_SUCCESS;
}

// Also blackens the screen. An unknown mode leaves everything as it was.
EFI_STATUS SetMode(Graphics*, UINT32 Mode) {
  DISPLAY& State = Display();
  if (Mode >= State.Modes.size())
    return EFI_UNSUPPORTED;
  State.Info = Describe(State.Modes[Mode]);
  State.Pixels.assign(State.Modes[Mode].Width * State.Modes[Mode].Height, 0);
  // Filled in after the pixels are assigned, since that can move them and change the frame buffer
  // address.
  State.Mode = {UINT32(State.Modes.size()),
                Mode,
                &State.Info,
                sizeof(State.Info),
                reinterpret_cast<UINTN>(State.Pixels.data()),
                State.Pixels.size() * sizeof(UINT32)};
  return EFI_SUCCESS;
}

// One loop serves all four operations: a fill repeats the first pixel of the buffer, and the
// others copy row by row between screen and buffer or within the screen.
EFI_STATUS Blt(Graphics*, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION Operation,
               UINTN SourceX, UINTN SourceY, UINTN TargetX, UINTN TargetY, UINTN Width, UINTN Height, UINTN Delta) {
  const RESOLUTION Size = DisplaySize();
  const auto OnScreen = [&](UINTN X, UINTN Y) {
    // Compares with the room left beyond X and Y, so that large widths and heights cannot wrap
    // around.
    return X < Size.Width && Y < Size.Height && Width <= Size.Width - X && Height <= Size.Height - Y;
  };
  const bool Reads = Operation == EfiBltVideoToBltBuffer || Operation == EfiBltVideoToVideo;
  const bool Writes = Operation != EfiBltVideoToBltBuffer;
  if (!Width || !Height || (Reads && !OnScreen(SourceX, SourceY)) || (Writes && !OnScreen(TargetX, TargetY)))
    return EFI_INVALID_PARAMETER;

  // Delta is the length of a buffer row in bytes, and 0 means that rows are exactly Width pixels
  // long.
  const UINTN Stride = Delta ? Delta / sizeof(*Buffer) : Width;
  const auto Video = [&](UINTN X, UINTN Y) { return Display().Pixels.data() + Y * Size.Width + X; };
  for (UINTN Step = 0; Step < Height; ++Step) {
    // Moving three rows down by one copies rows 2, 1 and 0 in this order.
    const UINTN Row = TargetY > SourceY ? Height - 1 - Step : Step;  // so that an overlapping copy reads first
    if (Operation == EfiBltVideoFill) {
      UINT32 Colour;
      std::memcpy(&Colour, Buffer, sizeof(Colour));
      std::fill_n(Video(TargetX, TargetY + Row), Width, Colour);
      continue;
    }
    void* Source =
        Reads ? static_cast<void*>(Video(SourceX, SourceY + Row)) : Buffer + (SourceY + Row) * Stride + SourceX;
    void* Target =
        Writes ? static_cast<void*>(Video(TargetX, TargetY + Row)) : Buffer + (TargetY + Row) * Stride + TargetX;
    // Source and target may overlap within one row when a copy moves sideways.
    std::memmove(Target, Source, Width * sizeof(*Buffer));
  }
  Display().WrittenPixels += Writes ? Width * Height : 0;
  if (Writes)
    NoteScreenWritten();
  return EFI_SUCCESS;
}

}  // namespace

// Needs InstallConsole to have run, because graphics output goes on the console output handle.
void InstallDisplay() {
  RestartDisplay();
  Install(&Display().Protocol, DevicePath().Pci(1, 0).Install(gST->ConsoleOutHandle));
}

void RestartDisplay() {
  Display().Protocol = {QueryMode, SetMode, Blt, &Display().Mode};
  SetDisplayModes({{1024, 768}, {640, 480}, {800, 600}});
  Display().WrittenPixels = 0;
}

// The list must not be empty: DisplaySize looks up the current mode in it.
void SetDisplayModes(std::vector<RESOLUTION> Modes) {
  Display().Modes = std::move(Modes);
  SetMode(nullptr, 0);
}

RESOLUTION DisplaySize() {
  return Display().Modes[Display().Mode.Mode];
}

UINT32 Pixel(UINT32 X, UINT32 Y) {
  return Display().Pixels.at(Y * DisplaySize().Width + X) & kColourBits;
}

std::vector<UINT32> DisplayPixels() {
  std::vector<UINT32> Pixels = Display().Pixels;
  for (UINT32& Each : Pixels)
    Each &= kColourBits;
  return Pixels;
}

UINT64 TakeWrittenPixelCount() {
  return std::exchange(Display().WrittenPixels, 0);
}

void SaveScreenshot(const std::string& Name) {
  std::vector<UINT32> Opaque = Display().Pixels;
  // PNG takes the top byte as alpha, so it is set in full to keep the picture from turning out
  // transparent.
  for (UINT32& Each : Opaque)
    Each |= ~kColourBits;
  png_image Image{.version = PNG_IMAGE_VERSION,
                  .width = DisplaySize().Width,
                  .height = DisplaySize().Height,
                  .format = PNG_FORMAT_BGRA};
  if (!png_image_write_to_file(&Image, ScreenshotPath(Name).c_str(), false, Opaque.data(), 0, nullptr))
    Fatal(Image.message);
}

}  // namespace rig
