// The graphics mode in which the logo is drawn and a loader is started.
#include <optional>

#include "engine/board_hooks/board_hooks.h"
#include "engine/post/graphics_screen.h"
#include "engine/post/post_screen.h"
#include "engine/support/device_paths.h"

namespace {

constexpr IMAGE_SIZE kFallbackSize = {1024, 768};

// The start of an EDID block, up to the size in its first detailed timing.
struct EDID_BLOCK {
  static constexpr UINT8 kFirstTimingIsNative = 0x02;

  UINT8 Identification[24];
  UINT8 Features;
  UINT8 Reserved[31];
  struct {
    UINT8 Active;
    UINT8 Blanking;
    UINT8 HighNibbles;

    UINT32 Pixels() const { return Active + (HighNibbles >> 4 << 8); }
  } Horizontal, Vertical;
};
static_assert(offsetof(EDID_BLOCK, Horizontal) == 56 && sizeof(EDID_BLOCK) == 62);

// 0 x 0 when the display does not say.
IMAGE_SIZE ReadNativeSize(const EFI_EDID_ACTIVE_PROTOCOL* Edid) {
  if (Edid == nullptr || Edid->Edid == nullptr || Edid->SizeOfEdid < sizeof(EDID_BLOCK))
    return {};
  const auto& Block = *reinterpret_cast<const EDID_BLOCK*>(Edid->Edid);
  if ((Block.Features & EDID_BLOCK::kFirstTimingIsNative) == 0)
    return {};
  return {Block.Horizontal.Pixels(), Block.Vertical.Pixels()};
}

enum class MODE_FIT { None, Fallback, SameShape, Native };

MODE_FIT JudgeMode(IMAGE_SIZE Mode, IMAGE_SIZE Native) {
  if (Native.Width != 0 && Native.Width * Mode.Height == Native.Height * Mode.Width)
    return Mode == Native ? MODE_FIT::Native : MODE_FIT::SameShape;
  return Mode == kFallbackSize ? MODE_FIT::Fallback : MODE_FIT::None;
}

// Of equally good modes the last.
std::optional<UINT32> ChooseMode(EFI_GRAPHICS_OUTPUT_PROTOCOL& Output, IMAGE_SIZE Native) {
  std::optional<UINT32> Best;
  MODE_FIT BestFit = MODE_FIT::Fallback;
  for (UINT32 Mode = 0; Mode < Output.Mode->MaxMode; ++Mode) {
    PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> Info;
    UINTN Size = 0;
    if (EFI_ERROR(Output.QueryMode(&Output, Mode, &Size, Info.Receive())))
      continue;
    if (const MODE_FIT Fit = JudgeMode({Info->HorizontalResolution, Info->VerticalResolution}, Native);
        Fit >= BestFit) {
      Best = Mode;
      BestFit = Fit;
    }
  }
  return Best;
}

EFI_HANDLE FindDisplay() {
  for (EFI_HANDLE Handle : HandleList(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid)) {
    if (DevicePathOfHandle(Handle) != nullptr)
      return Handle;
  }
  return nullptr;
}

}  // namespace

void SetBootDisplayMode() {
  EFI_HANDLE Display = FindDisplay();
  if (Display == nullptr)
    return;
  const auto* Edid = HandleProtocol<EFI_EDID_ACTIVE_PROTOCOL>(Display);
  if (Edid != nullptr && ReadQuietBootMode() != QUIET_BOOT_MODE::LogoKeptForOs)
    return ClearGraphicsScreen();
  auto* Output = HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(Display);
  if (const std::optional<UINT32> Mode = ChooseMode(*Output, ReadNativeSize(Edid))) {
    Output->SetMode(Output, *Mode);
    ClearGraphicsScreen();
  }
}
