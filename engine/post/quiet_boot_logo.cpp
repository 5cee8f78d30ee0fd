#include "engine/board_hooks/board_hooks.h"
#include "engine/engine_state.h"
#include "engine/password/password.h"
#include "engine/post/bgrt.h"
#include "engine/post/post_images.h"
#include "engine/post/post_screen.h"
#include "engine/post/post_screen_protocol.h"
#include "engine/support/variables.h"
#include "engine/text_screen/console_text.h"
#include "platform/protocols/boot_logo.h"
#include "platform/protocols/setup_variable.h"
#include "string_ids.h"

namespace {

constexpr INT64 kPromptBottomMargin = 60;
constexpr INT64 kNoticeBottomMargin = 30;
constexpr UINT32 kPromptColour = 0x989898;
constexpr UINT32 kPromptBackground = 0x000000;

// A picture that the decoders refuse counts as absent, so that the screen still offers the setup keys.
bool DrawnOrRefused(EFI_STATUS Status) {
  return !EFI_ERROR(Status) || Status == EFI_UNSUPPORTED;
}

// Each returns false when an image could not be drawn.
bool DrawMainLogo() {
  const PoolBuffer Logo = ReadFvFileSection(kQuietBootLogoFile);
  if (!Logo)
    return true;
  gScaleBootLogo = ReadQuietBootMode() == QUIET_BOOT_MODE::LogoKeptForOs;
  if (gScaleBootLogo)
    SetBootDisplayMode();
  return DrawnOrRefused(
      DrawImageClipped(Logo, gScaleBootLogo ? IMAGE_PLACEMENT::CentreTop : IMAGE_PLACEMENT::Centre, 0, 0, true));
}

bool DrawBadges(EFI_OEM_BADGING_PROTOCOL& Badging, const DrawnRectScope& Drawn) {
  bool AllDrawn = true;
  for (UINT32 Instance = 0;;) {
    PoolPtr<UINT8> Image;
    UINT32 Format = 0;
    UINTN Size = 0;
    UINTN X = 0;
    UINTN Y = 0;
    IMAGE_PLACEMENT Placement = {};
    if (EFI_ERROR(Badging.GetImage(&Badging, &Instance, &Format, Image.Receive(), &Size, &Placement, &X, &Y)))
      return AllDrawn;
    // A change of mode would wipe the images drawn before.
    const bool FitMode = Drawn.Rect().Width == 0;
    AllDrawn &= DrawnOrRefused(
        DrawImageClipped({Image.get(), Size}, Placement, static_cast<INTN>(X), static_cast<INTN>(Y), FitMode));
  }
}

// The area that the images cover; nothing when one of them failed.
std::optional<SCREEN_RECT> DrawLogos() {
  DrawnRectScope Drawn;
  bool AllDrawn = DrawMainLogo();
  for (EFI_HANDLE Handle : HandleList(EFI_OEM_BADGING_PROTOCOL::kGuid)) {
    if (auto* Badging = HandleProtocol<EFI_OEM_BADGING_PROTOCOL>(Handle))
      AllDrawn &= DrawBadges(*Badging, Drawn);
  }
  return AllDrawn ? std::optional(Drawn.Rect()) : std::nullopt;
}

void PublishLogo(const SCREEN_RECT& Rect) {
  if (PageBuffer Bmp = CaptureLogoAsBmp(Rect))
    InstallBgrtTable(std::move(Bmp), Rect.X, Rect.Y, true);
}

void DrawSetupPrompt() {
  const auto Setup = ReadVariable<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
  if (Setup && Setup->ShowSetupPrompt == 1 && !IsUltraHighResolution())
    DrawTextOnLogoScreen(GetConsoleText(STR_SETUP_PROMPT).c_str(), 0, kPromptBottomMargin,
                         IMAGE_PLACEMENT::CentreBottom, kPromptColour, kPromptBackground);
}

}  // namespace

QUIET_BOOT_MODE ReadQuietBootMode() {
  const SecretBuffer Variable(ReadPasswordVariable());
  const auto* Settings = Variable.As<ENGINE_SETTINGS>();
  return Settings != nullptr ? Settings->QuietBoot : QUIET_BOOT_MODE::Off;
}

void ShowPostNotice(const CHAR16* Text) {
  if (!gQuietBoot || EFI_ERROR(DrawTextOnLogoScreen(Text, 0, kNoticeBottomMargin, IMAGE_PLACEMENT::CentreBottom,
                                                    kPromptColour, kPromptBackground)))
    ShowPostText(Text);
}

void ShowQuietBootLogo() {
  if (const std::optional<SCREEN_RECT> Logos = DrawLogos()) {
    if (gScaleBootLogo)
      PublishLogo(*Logos);
    DrawSetupPrompt();
  }
  gImageScreenSize = GetGopResolution();
}
