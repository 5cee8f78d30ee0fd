// The spine of the graphical setup: takes the screen, runs the main loop, gives everything back and resets if asked to.
#include <optional>
#include <vector>

#include "engine/engine_state.h"
#include "engine/graphical_setup.h"
#include "engine/hooks/hooks.h"
#include "engine/post/post_images.h"
#include "engine/post/version_strings.h"
#include "engine/support/events.h"
#include "engine/support/status_codes.h"
#include "engine/support/timer_tick.h"
#include "engine/support/variables.h"
#include "forms/actions/setup_actions.h"
#include "gsetup/bridge/view.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/front/front_page.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/layouts/theme.h"
#include "gsetup/popups/hosted_window.h"
#include "gsetup/session/console_hand_over.h"
#include "gsetup/session/hand_off.h"
#include "gsetup/session/pointer_source.h"
#include "gsetup/session/power_on_boot_menu.h"
#include "gsetup/session/session.h"
#include "gsetup/update_utility.h"
#include "image_ids.h"
#include "platform/hardware.h"
#include "platform/protocols/image.h"
#include "toolkit/application.h"
#include "toolkit/core/loop.h"
#include "toolkit/core/scale.h"
#include "toolkit/core/screen.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/render/invalidation.h"
#include "toolkit/render/screen_watch.h"
#include "toolkit/text/fonts.h"
#include "toolkit/widgets/properties.h"

namespace {

constexpr EFI_GUID kEnteringSetupGuid = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;
constexpr UINT32 kProgressUserSetup = 0x03050007;

// What the advanced frame shows as it opens, and the pointer. Decoding them took a tenth of the way to the first
// screen.
constexpr UINT16 kFirstScreenPictures[] = {
    kImageCursorArrow, kImageHeader,     kImageTraces,     kImageLogo,      kImageKeys,    kImageHelp,
    kImageGoto,        kImageDropArrow,  kImageTabCurrent, kImageLanguage,  kImageHistory, kImageSearch,
    kImageFan,         kImageFavourites, kImageMonitor,    kImageDashboard, kImageAdjust,
};

// The theme's text sizes on a screen of the design's height, and the characters of most of its texts.
constexpr int kTextSizesAhead[] = {Theme::kTitleSize, Theme::kItemSize, Theme::kBodySize, Theme::kSmallSize};
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kEndOfPrintable = 0x7F;

// The first that the firmware holds serves every text that names no other.
constexpr EFI_GUID kFontFiles[] = {
    "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid,
    "5C617E2E-B148-41C2-A6BA-886BC6A09420"_guid,
    "F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"_guid,
};

constexpr UINT16 kResetControlPort = 0xCF9;
constexpr UINT8 kFullResetArmed = 0x08;
constexpr UINT8 kFullResetCommand = 0x0E;

// Null between runs.
EFI_GRAPHICS_OUTPUT_PROTOCOL* gSetupGop;

// Puts the graphical dialogs in the post-screen protocol for the length of a scope.
class GraphicalDialogScope {
 public:
  GraphicalDialogScope() {
    if (!mProtocol)
      return;
    mOriginal = *mProtocol;
    mProtocol->ShowMessageDialog = GraphicalDisplayMsgBox;
    mProtocol->ShowMenuDialog = GraphicalDisplayMenu;
    mProtocol->ShowProgressDialog = GraphicalDisplayProgress;
    mProtocol->OpenPostProgressBar = [](UINT64, UINT64, UINT64, UINT64, UINT64) { return EFI_SUCCESS; };
    mProtocol->StepPostProgressBar = [] { return EFI_SUCCESS; };
  }
  ~GraphicalDialogScope() {
    if (mProtocol)
      *mProtocol = mOriginal;
  }
  GraphicalDialogScope(const GraphicalDialogScope&) = delete;
  GraphicalDialogScope& operator=(const GraphicalDialogScope&) = delete;

 private:
  POST_SCREEN_PROTOCOL* const mProtocol = LocateProtocol<POST_SCREEN_PROTOCOL>();
  POST_SCREEN_PROTOCOL mOriginal = {};
};

struct SETUP_MODE {
  UINT32 Mode;
  UINT32 Height;
};

// The first mode that is as wide as the design.
std::optional<SETUP_MODE> FindDesignWideMode(EFI_GRAPHICS_OUTPUT_PROTOCOL& Gop) {
  PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> Info;
  UINTN Size;
  for (UINT32 Mode = 0; Mode < Gop.Mode->MaxMode && !EFI_ERROR(Gop.QueryMode(&Gop, Mode, &Size, Info.Receive()));
       ++Mode) {
    if (Info->HorizontalResolution == kDesignWidth)
      return SETUP_MODE{Mode, Info->VerticalResolution};
  }
  return std::nullopt;
}

// Switches to the first mode that is as wide as the design. Without one the present mode stays, and layouts scale.
void ListGraphicsModes(EFI_GRAPHICS_OUTPUT_PROTOCOL& Gop) {
  if (const std::optional<SETUP_MODE> Wide = FindDesignWideMode(Gop); Wide && Wide->Mode != Gop.Mode->Mode)
    Gop.SetMode(&Gop, Wide->Mode);
}

// The theme's text sizes as the layouts scale them to the screen that the setup will have.
std::vector<int> SetupTextSizes(EFI_GRAPHICS_OUTPUT_PROTOCOL& Gop) {
  const std::optional<SETUP_MODE> Wide = FindDesignWideMode(Gop);
  const UINT32 Width = Wide ? kDesignWidth : Gop.Mode->Info->HorizontalResolution;
  const UINT32 Height = Wide ? Wide->Height : Gop.Mode->Info->VerticalResolution;
  const float ScaleX = static_cast<float>(Width) / kDesignWidth;
  const float ScaleY = static_cast<float>(Height) / kDesignHeight;
  std::vector<int> Sizes;
  for (const int Size : kTextSizesAhead)
    Sizes.push_back(PROPERTY_ITEM{PropertyId::FontSize, Size}.Scaled(ScaleX, ScaleY).Int());
  return Sizes;
}

void ClearDisplay(EFI_GRAPHICS_OUTPUT_PROTOCOL& Gop) {
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL Black = {};
  Gop.Blt(&Gop, &Black, EfiBltVideoFill, 0, 0, 0, 0, Gop.Mode->Info->HorizontalResolution,
          Gop.Mode->Info->VerticalResolution, 0);
}

void LoadSetupFonts() {
  for (const EFI_GUID& File : kFontFiles) {
    PoolBuffer Data = ReadFvFileSection(File);
    if (auto Face = Data.empty() ? nullptr : raster::Typeface::FromMemory(Data.Span()))
      gSetupFonts.push_back({File, std::move(Data), std::move(Face)});
  }
}

void RunGraphicalSetupSession() {
  GetScreenController().Open(*gSetupGop);
  StyleTooltip();
  if (gSetupFonts.empty())
    LoadSetupFonts();
  BuildFrontPage();
  const GraphicalDialogScope Dialogs;

  if (gPostPhase == POST_PHASE::BootMenu) {
    gSetupRequested = false;
    PrepareBootDeviceList();
    gSetupRequested = true;
  }
  gPostPhase = POST_PHASE::GraphicalSetup;

  if (const BOOT_MODE Mode = GetBootMode(); Mode == BOOT_MODE::FlashUpdate || Mode == BOOT_MODE::Recovery) {
    // Whatever asked for the mode may have run after the machine was handed to a loader or the shell, and the utility
    // flashes whatever it is given: it opens after the setup password, as setup does.
    PrepareSetupScreenOnce();
    RunFlashUtility();
  } else {
    OpenGraphicalSetup();
  }
  if (ReadVariable<UINT8>(kEnterUpdateVariableName, kEnterUpdateVariableGuid) == 1)
    RunFlashUtility();
  if (HasSetupScreen()) {
    const SETUP_TIMER_SCOPE QuickTimer;
    RunMainLoop();
  }
}

// Nodes go before the elements that they point at, and those before the fonts that they draw with.
void TearDownGraphicalSetup() {
  StopPointer();
  ReleaseHostedWindow();
  ItemScreen::DestroyAll();
  ResetView();
  gPendingPageSwitch = false;
  GetScreenController().Close();
  gSetupFonts.clear();
}

void ResetAfterSetup() {
  RunHook(HOOK_BEFORE_RESET);
  if (IoRead8(kResetControlPort) & kFullResetArmed)
    IoWrite8(kResetControlPort, kFullResetCommand);
  else
    gRT->ResetSystem(EfiResetWarm, EFI_SUCCESS, 0, nullptr);
}

EFI_STATUS StartGraphicalSetup() {
  auto* const Gop = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  if (!Gop)
    return EFI_NOT_FOUND;
  ListGraphicsModes(*Gop);
  if (!StartPointer(Gop->Mode->Info->HorizontalResolution, Gop->Mode->Info->VerticalResolution))
    return EFI_NOT_FOUND;

  auto* const Images = LocateProtocol<IMAGE_PACKAGE_PROTOCOL>();
  if (Images)
    Images->LoadPackage(&kSetupImagePackageGuid);
  gSetupGop = Gop;
  RunGraphicalSetupSession();
  TearDownGraphicalSetup();
  gSetupGop = nullptr;
  if (Images)
    Images->ReleasePackage(&kSetupImagePackageGuid);
  ClearDisplay(*Gop);

  CloseGraphicalSetup();
  if (gResetRequired)
    ResetAfterSetup();
  return EFI_SUCCESS;
}

// The prompt is a text screen of the console's, laid out for the console's grid, which may have been made for another
// resolution than the setup's.
void AskForSetupPassword() {
  const UINT64 Watch = BeginScreenWatch(GiveTheDisplayToTheConsole);
  RunCheckSetupPasswordHook();
  EndScreenWatch(Watch);
  GiveTheDisplayBackToSetup();
}

}  // namespace

// The fonts and the package stay until the next setup's end, and the pictures, like every picture of the setup, while
// the driver runs. Without a setup the operating system gets all of it: less than a megabyte and a half of boot-time
// memory, 0.4 MiB of it pictures.
void ReadSetupFilesAhead() {
  if (!LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>())
    return;
  if (gSetupFonts.empty())
    LoadSetupFonts();
  if (auto* const Images = LocateProtocol<IMAGE_PACKAGE_PROTOCOL>();
      Images && !EFI_ERROR(Images->LoadPackage(&kSetupImagePackageGuid)))
    DecodeImagesAhead(kSetupImagePackageGuid, kFirstScreenPictures);
}

bool DrawSetupGlyphsAhead() {
  static std::optional<std::vector<int>> Sizes;
  static UINTN Next = 0;
  auto* const Gop = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  if (!Gop || gSetupFonts.empty())
    return false;
  if (!Sizes)
    Sizes = SetupTextSizes(*Gop);
  if (Next >= Sizes->size())
    return false;
  raster::Typeface& Face = *SelectTypeface();
  const int Size = (*Sizes)[Next++];
  for (char32_t Character = kFirstPrintable; Character < kEndOfPrintable; ++Character)
    Face.GetGlyph(Character, Size);
  return Next < Sizes->size();
}

EFI_STATUS EnterGraphicalSetup() {
  ClosePostTimerEvent();
  gInSetup = true;
  SetVersionStrings();
  const EFI_STATUS Status = StartGraphicalSetup();
  gInSetup = false;
  return Status;
}

void PrepareSetupScreenOnce() {
  static bool Prepared = false;
  if (std::exchange(Prepared, true))
    return;
  SignalProtocolEvent(kEnteringSetupGuid);
  AskForSetupPassword();
  // The password prompt draws in text mode.
  if (gSetupGop) {
    ListGraphicsModes(*gSetupGop);
    GetInvalidationManager().InvalidateScreen();
  }
  SignalProtocolEvent(kEnteringSetupGuid);
  ReportStatusCodeValue(EFI_PROGRESS_CODE, kProgressUserSetup);
}
