// Decodes a picture of the power-on screen with the driver's own decoders, on the computer that builds the firmware.
// Prints nothing and exits with 0 when the driver shows the picture; otherwise prints why it does not and exits with 1.
// tools/logo.py builds and runs it.

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/image/bmp.h"
#include "engine/image/jpeg.h"

namespace {

EFI_STATUS AllocateFromHeap(EFI_MEMORY_TYPE, UINTN Size, void** Buffer) {
  *Buffer = std::malloc(Size == 0 ? 1 : Size);
  return *Buffer ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS FreeToHeap(void* Buffer) {
  std::free(Buffer);
  return EFI_SUCCESS;
}

// The decoders allocate through the boot services alone.
void ProvidePool() {
  static EFI_BOOT_SERVICES Services{};
  Services.AllocatePool = AllocateFromHeap;
  Services.FreePool = FreeToHeap;
  gBS = &Services;
}

std::vector<UINT8> ReadFile(const char* Path) {
  std::vector<UINT8> Content;
  if (std::FILE* File = std::fopen(Path, "rb")) {
    UINT8 Chunk[1 << 16];
    for (size_t Count; (Count = std::fread(Chunk, 1, sizeof(Chunk), File)) > 0;)
      Content.insert(Content.end(), Chunk, Chunk + Count);
    std::fclose(File);
  }
  return Content;
}

const char* WhyTheJpegFails(ByteSpan Data) {
  const std::optional<JPEG_STREAM> Stream = ScanJpegMarkers(Data);
  if (!Stream)
    return "the driver's decoder refuses its segments: a table is damaged, or the frame header claims more pixels "
           "than the file can hold";
  if (BLT_IMAGE Probe; PrepareBltImage(Probe, Stream->Size) == EFI_UNSUPPORTED)
    return "its frame header gives it more pixels than the driver decodes (2^30)";
  switch (FindJpegFault(*Stream)) {
    case JPEG_FAULT::CutShort: return "its coded data ends before the last block: the file is cut short or damaged";
    case JPEG_FAULT::UnknownCode:
      return "its coded data holds a code that its Huffman tables lack: the file is damaged";
    case JPEG_FAULT::PastTheBlock: return "its coded data runs past the end of a block: the file is damaged";
    case JPEG_FAULT::None: break;
  }
  return "the driver has no room to decode it";
}

}  // namespace

int main(int Count, char** Arguments) {
  if (Count != 2) {
    std::fprintf(stderr, "usage: %s PICTURE\n", Arguments[0]);
    return 2;
  }
  ProvidePool();
  const std::vector<UINT8> Content = ReadFile(Arguments[1]);
  const ByteSpan Data(Content);
  BLT_IMAGE Image;
  if (HasBmpSignature(Data)) {
    if (EFI_ERROR(BmpToBlt(Data, Image))) {
      std::puts("the driver's decoder refuses the bitmap");
      return 1;
    }
  } else if (HasJpegSignature(Data)) {
    if (EFI_ERROR(JpegToBlt(Data, Image))) {
      std::puts(WhyTheJpegFails(Data));
      return 1;
    }
  } else {
    std::puts("neither a BMP nor a JPEG file");
    return 1;
  }
  return 0;
}
