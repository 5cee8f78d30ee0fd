// Runs the firmware builds of FreeType, libpng, zlib and liblzma on the C runtime, which the host tests never see.
#include <lzma.h>

#include "board/debug_log/debug_log.h"
#include "engine/post/post_images.h"
#include "platform/protocols/image.h"
#include "platform/raster/canvas.h"
#include "platform/raster/png_decoder.h"
#include "platform/raster/typeface.h"
#include "platform/uefi/graphics.h"
#include "tests/machine/firmware/probe.h"

namespace {

constexpr EFI_GUID kFontFile = "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid;
constexpr EFI_GUID kLzmaFile = "6E0B5A44-1C7F-4D92-8B35-A7F1D20C9E58"_guid;
constexpr UINT16 kCursorImage = 2560;

const std::u16string gMadeByStaticConstructor = u"static constructors have run";

void UnpackLzma() {
  const PoolBuffer Packed = ReadFvFileSection(kLzmaFile);
  char Text[100] = {};
  lzma_stream Stream = LZMA_STREAM_INIT;
  Stream.next_in = Packed.data();
  Stream.avail_in = Packed.size();
  Stream.next_out = reinterpret_cast<UINT8*>(Text);
  Stream.avail_out = sizeof(Text) - 1;
  if (lzma_alone_decoder(&Stream, UINT64_MAX) == LZMA_OK && lzma_code(&Stream, LZMA_FINISH) == LZMA_STREAM_END)
    board::Log(u"probe: unpacked %a", Text);
  lzma_end(&Stream);
}

void DrawPicture(raster::Canvas& Canvas) {
  const UINT8* Data;
  UINTN Size;
  if (EFI_ERROR(
          LocateProtocol<IMAGE_PACKAGE_PROTOCOL>()->ReadImage(&kSetupImagePackageGuid, kCursorImage, &Data, &Size)))
    return;
  board::Log(u"probe: half a picture is %d pixels wide", raster::DecodePng({Data, Size / 2}).Width());
  Canvas.DrawBitmap(raster::DecodePng({Data, Size}), 0, 0);
}

void DrawTexts(raster::Canvas& Canvas) {
  const PoolBuffer Font = ReadFvFileSection(kFontFile);
  const auto Face = raster::Typeface::FromMemory(Font.Span());
  Canvas.DrawRect({380, 80, 700, 300}, {.Colour = 0xFF1CECFE});
  float Baseline = 100;
  for (const int Size : {11, 14, 17, 24}) {
    Canvas.DrawText(u"Fan speed 1380 RPM", {40, Baseline},
                    {.Colour = 0xFFB5B5B6, .Face = Face.get(), .TextSize = Size});
    Canvas.DrawText(u"Enabled", {400, Baseline}, {.Colour = 0xFF101010, .Face = Face.get(), .TextSize = Size});
    Baseline += 50;
  }
}

void Probe() {
  board::Log(u"probe: %s", gMadeByStaticConstructor);
  UnpackLzma();

  raster::Bitmap Frame(1024, 768);
  raster::Canvas Canvas(Frame);
  Canvas.Fill(0xFF202830);
  DrawPicture(Canvas);
  DrawTexts(Canvas);
  auto* Graphics = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  Graphics->Blt(Graphics, reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(Frame.Row(0)), EfiBltBufferToVideo, 0, 0, 0,
                0, Frame.Width(), Frame.Height(), 0);
  board::Log(u"probe: done");
}

}  // namespace

EFI_STATUS ImageMain() {
  return rig::RunInsteadOfBootFlow(Probe);
}
