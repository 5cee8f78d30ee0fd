/*
 * Runs the engine's entry point and its power-on screen against a simulated display, console and
 * ACPI table protocol, then checks pixels, text and published tables. Tests set the settings and
 * add a logo first, because starting the engine stores the former and the start of the consoles is
 * what brings up the screen. Logos are built in one flat orange, so the place and size of a
 * picture can be found by searching the display for that colour. Tests that call the drawing
 * functions directly look up the graphics output themselves instead of starting the engine.
 */
#include <numeric>

#include "engine/boot/boot_flow_table.h"
#include "engine/boot/launch.h"
#include "engine/engine_state.h"
#include "engine/post/bgrt.h"
#include "engine/post/post_images.h"
#include "engine/support/hii_strings.h"
#include "engine/support/languages.h"
#include "engine/support/strings.h"
#include "engine/variables/variable_cache.h"
#include "platform/protocols/boot_logo.h"
#include "platform/uefi/acpi_table.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/legacy_bios.h"
#include "tests/host/engine/engine_fixture.h"
#include "tests/host/engine/fake_override.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

constexpr UINT32 kOrange = 0xFF8000;

// Writes a 14-byte file header and a 40-byte information header, hence the pixel offset of 54. At
// four bytes a pixel, rows need no padding.
rig::Bytes OrangeBmp(UINT32 Width, UINT32 Height) {
  ByteWriter File;
  File.U8('B').U8('M').U32(54 + Width * Height * 4).U32(0).U32(54).U32(40).U32(Width).U32(Height).U16(1).U16(32);
  // Six zero fields of four bytes complete the header, the first being the compression, where zero
  // means plain pixels.
  File.Bytes(rig::Bytes(24));
  return File.Bytes(BytesOfElements(std::vector<UINT32>(Width * Height, kOrange))).Take();
}

// The bounding rectangle of the pixels of one colour.
SCREEN_RECT AreaOf(UINT32 Colour) {
  const std::vector<UINT32> Pixels = rig::DisplayPixels();
  // The first match in row order gives the left and top, the last one the right and bottom. This
  // holds when the area's top left and bottom right corners have the colour, as with a single
  // picture. On a display 1024 wide, index 50 * 1024 + 100 is column 100, row 50.
  const UINTN First = std::find(Pixels.begin(), Pixels.end(), Colour) - Pixels.begin();
  // No such pixel gives the empty rectangle, which tests compare with to show that nothing was
  // drawn.
  if (First == Pixels.size())
    return {};
  // The reverse search stops at the last match, and the distance from there to rend is one more
  // than its index.
  const UINTN Last = Pixels.rend() - std::find(Pixels.rbegin(), Pixels.rend(), Colour) - 1;
  const UINTN Width = rig::DisplaySize().Width;
  return {First % Width, First / Width, Last % Width - First % Width + 1, Last / Width - First / Width + 1};
}

using Entry = EngineTest;

TEST_F(Entry, PutsItsThreeProtocolsOnOneHandleInPlaceOfAnotherBrowser) {
  EFI_FORM_BROWSER2_PROTOCOL Foreign = {};
  rig::Install(&Foreign);
  StartEngine();
  const HandleList Browsers(EFI_FORM_BROWSER2_PROTOCOL::kGuid);
  // The foreign browser must be gone altogether, since whoever locates the protocol could
  // otherwise be given either one.
  EXPECT_THAT(std::vector(Browsers.begin(), Browsers.end()), ElementsAre(gPostScreenHandle));
  EXPECT_EQ(HandleProtocol<POST_SCREEN_PROTOCOL>(gPostScreenHandle), mPostScreen);
  EXPECT_TRUE(HandleProtocol<BOOT_LOGO_NOTIFICATION_PROTOCOL>(gPostScreenHandle));
  EXPECT_EQ(gVariableCache[kEngineSettingsVariableIndex].size(), sizeof(ENGINE_SETTINGS));
}

void ExpectEntryToLeaveNothing() {
  // With no buffer, the call only reports the size that it needs. That size grows with each
  // package list, so it serves as a count.
  const auto CountPackageLists = [] {
    const auto* Database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    UINTN Size = 0;
    Database->ListPackageLists(Database, EFI_HII_PACKAGE_TYPE_ALL, nullptr, &Size, nullptr);
    return Size;
  };
  const auto Before = std::tuple(rig::OpenEventCount(), rig::InstallLog().size(), CountPackageLists());
  EXPECT_TRUE(EFI_ERROR(SetupEngineEntry(gImageHandle, gST)));
  // Events, installed protocols and package lists are compared together, so a failed entry must
  // undo each kind.
  EXPECT_EQ(std::tuple(rig::OpenEventCount(), rig::InstallLog().size(), CountPackageLists()), Before);
}

TEST_F(Entry, WithoutSetupDataLeavesNothingBehind) {
  ExpectEntryToLeaveNothing();
}

TEST_F(Entry, WithoutNotificationsLeavesNothingBehind) {
  rig::AddSetupData();
  // The setup data is present this time, so it is the refused notification that makes the entry
  // fail.
  gBS->RegisterProtocolNotify = [](auto...) { return EFI_OUT_OF_RESOURCES; };
  ExpectEntryToLeaveNothing();
}

class PostScreen : public EngineTest {
 protected:
  PostScreen() {
    // The table map is static because the protocol's functions can't capture the fixture, so each
    // test has to empty it first.
    mTables.clear();
    static EFI_ACPI_TABLE_PROTOCOL Acpi = {
        .InstallAcpiTable =
            [](auto*, const void* Table, UINTN, UINTN* Key) {
              static UINTN LastKey;
              // Keys start at 1 and are not used twice. The table is copied as it was at
              // installation, but its image address still points at the engine's memory.
              mTables[*Key = ++LastKey] = *static_cast<const BGRT_TABLE*>(Table);
              return EFI_SUCCESS;
            },
        .UninstallAcpiTable = [](auto*, UINTN Key) { return mTables.erase(Key) ? EFI_SUCCESS : EFI_NOT_FOUND; },
    };
    rig::Install(&Acpi);
    mSetup.ShowSetupPrompt = 1;
  }

  // The mode and the logo must be set before the screen is shown, because starting the engine
  // stores mSettings.
  void ShowLogo(QUIET_BOOT_MODE Mode, const rig::Bytes& Logo) {
    mSettings.QuietBoot = Mode;
    rig::AddFirmwareSection(kQuietBootLogoFile, EFI_SECTION_RAW, Logo);
    ShowPostScreen();
  }

  static BGRT_TABLE PublishedTable() {
    EXPECT_EQ(mTables.size(), 1u);
    const BGRT_TABLE Table = mTables.empty() ? BGRT_TABLE() : mTables.begin()->second;
    // The bytes of an ACPI table, its checksum included, must add up to a multiple of 256. Each
    // test that reads the table through here checks this too.
    EXPECT_EQ(std::accumulate(BytesOf(Table).begin(), BytesOf(Table).end(), 0) % 256, 0);
    return Table;
  }

  static inline std::map<UINTN, BGRT_TABLE> mTables;
};

TEST_F(PostScreen, BadgesAreDrawnWhereTheyAskAndJoinThePublishedLogo) {
  static EFI_OEM_BADGING_PROTOCOL Badging = {
      [](auto*, UINT32* Instance, UINT32*, UINT8** Image, UINTN* Size, IMAGE_PLACEMENT* Placement, UINTN* X, UINTN* Y) {
        // Instance is the caller's place in the list: the calls that raise it to 1 and 2 each give
        // a badge, and the third ends the list.
        if (++*Instance > 2)
          return EFI_NOT_FOUND;
        // The file is handed over in pool memory; release keeps this function from freeing what
        // the caller now holds.
        PoolBuffer File = PoolBuffer::CopyOf(OrangeBmp(100, 50));
        *Size = File.size();
        *Image = static_cast<UINT8*>(File.release());
        *Placement = *Instance == 1 ? IMAGE_PLACEMENT::LeftTop : IMAGE_PLACEMENT::RightBottom;
        *X = 10;
        *Y = 20;
        return EFI_SUCCESS;
      }};
  rig::Install(&Badging);
  mSetup.ShowSetupPrompt = 0;
  ShowLogo(QUIET_BOOT_MODE::LogoKeptForOs, OrangeBmp(200, 100));
  // Offsets count inwards from the corner that a badge names. The first starts at 10, 20 and the
  // second ends 10 and 20 short of the far corner, so together they span the display less 20 and
  // 40.
  const SCREEN_RECT Area = AreaOf(kOrange);
  EXPECT_THAT((std::array{Area.X, Area.Y, Area.Width, Area.Height}),
              ElementsAre(10, 20, rig::DisplaySize().Width - 20, rig::DisplaySize().Height - 40));
  // The published image starts at the first badge and not at the logo. The unary plus passes the
  // field's value instead of a reference to it.
  EXPECT_EQ(+PublishedTable().ImageOffsetX, 10);
  EXPECT_EQ(+PublishedTable().ImageOffsetY, 20);
}

TEST_F(PostScreen, WaitsForItsConsolesAndPutsTheTextBelowTheLogo) {
  rig::AddFirmwareSection(kPostLogoFile, EFI_SECTION_RAW, OrangeBmp(200, 100));
  gST->ConOut->SetMode(gST->ConOut, 2);
  StartEngine();
  // No console is ready yet, so the text has to be kept and written once the screen comes up.
  mPostScreen->ShowPostText(u"Early");
  EXPECT_EQ(gPostPhase, POST_PHASE::StartUp);

  board::StartConsoleControl();
  EXPECT_EQ(gPostPhase, POST_PHASE::TextPostScreen);
  EXPECT_EQ(AreaOf(kOrange), (SCREEN_RECT{112, 89, 200, 100}));
  // A text row is 19 pixels high, so a logo of 100 pixels takes six rows, 0 to 5, and the text
  // follows in row 6.
  EXPECT_EQ(rig::ConsoleRow(6), "Early");
}

TEST_F(PostScreen, QuietBootHidesTheTextUntilTab) {
  ShowLogo(QUIET_BOOT_MODE::Logo, OrangeBmp(300, 100));
  mPostScreen->ShowPostText(u"Hidden");
  EXPECT_EQ(AreaOf(kOrange), (SCREEN_RECT{362, 243, 300, 100}));
  EXPECT_EQ(rig::DrawnTexts().back().Text, u"Please press DEL or F2 to enter UEFI BIOS setting");
  EXPECT_EQ(rig::ConsoleRow(0), "");
  // Only the mode that keeps the logo for the operating system publishes a table.
  EXPECT_TRUE(mTables.empty());

  // Tab removes the logo and brings out the text held back so far. There is then no logo left to
  // leave, hence the refusal below.
  rig::Type(u"\t");
  EXPECT_EQ(AreaOf(kOrange), SCREEN_RECT());
  EXPECT_EQ(rig::ConsoleRow(0), "Hidden");
  EXPECT_EQ(mPostScreen->LeaveLogoForTextScreen(), EFI_UNSUPPORTED);
}

TEST_F(PostScreen, ALogoKeptForTheOsIsScaledAndPublished) {
  rig::SetDisplayModes({{1024, 768}});
  ShowLogo(QUIET_BOOT_MODE::LogoKeptForOs, OrangeBmp(100, 50));
  EXPECT_EQ(AreaOf(kOrange), (SCREEN_RECT{307, 191, 409, 204}));
  const BGRT_TABLE Table = PublishedTable();
  EXPECT_EQ(std::tuple(Table.Status, +Table.ImageOffsetX, +Table.ImageOffsetY), std::tuple(1, 307u, 191u));
  BLT_IMAGE Published;
  // The published bitmap has three bytes a pixel. A row of 409 takes 1227 bytes, padded to 1228 so
  // that its length is a multiple of four.
  ASSERT_EQ(DecodePostImage({reinterpret_cast<const UINT8*>(Table.ImageAddress), 54 + 1228 * 204}, Published),
            EFI_SUCCESS);
  EXPECT_EQ(std::tuple(Published.Width, Published.Height, Published.Pixels()[409 * 204 - 1].Green),
            std::tuple(409u, 204u, 0x80));

  // Either protocol may report the logo gone, and a second report does no harm. There must still
  // be exactly one table, now with status 0 and a matching checksum.
  LocateProtocol<BOOT_LOGO_NOTIFICATION_PROTOCOL>()->MarkBootLogoGone();
  mPostScreen->MarkBootLogoGone();
  EXPECT_EQ(PublishedTable().Status, 0);
}

TEST_F(PostScreen, ALegacyBootWithdrawsThePublishedLogo) {
  // The status tells when the boot was called: EFI_NO_MEDIA only if the table had already been
  // withdrawn by then.
  static EFI_LEGACY_BIOS_PROTOCOL Bios = {
      .LegacyBoot = [](auto...) { return mTables.empty() ? EFI_NO_MEDIA : EFI_ABORTED; }};
  rig::Install(&Bios);
  ShowLogo(QUIET_BOOT_MODE::LogoKeptForOs, OrangeBmp(100, 50));
  // The BBS node is what sends this option down the legacy path.
  const BOOT_OPTION_RECORD Option = {.FilePaths = rig::DevicePath().Node(BBS_BBS_DEVICE_PATH{}).WithEnd()};
  EXPECT_EQ(LaunchBootOption(Option.DevicePath(), {}, false), EFI_NO_MEDIA);
}

TEST_F(PostScreen, ALogoThatScalesToLessThanAPixelStillShows) {
  // Scaled to 409 columns, the height would be 409 / 2000 of a pixel and round down to 0, so it
  // has to be raised to one.
  ShowLogo(QUIET_BOOT_MODE::LogoKeptForOs, OrangeBmp(2000, 1));
  EXPECT_EQ(AreaOf(kOrange).Height, 1u);
}

TEST_F(PostScreen, ATruncatedLogoDrawsNothing) {
  rig::Bytes Logo = OrangeBmp(100, 50);
  // The headers survive and still promise 20000 bytes of pixels, but only 10027 - 54 = 9973 are
  // there. The size must be checked before anything is drawn or published.
  Logo.resize(Logo.size() / 2);
  ShowLogo(QUIET_BOOT_MODE::LogoKeptForOs, Logo);
  EXPECT_EQ(AreaOf(kOrange), SCREEN_RECT());
  EXPECT_TRUE(mTables.empty());
}

// Logo is passed by value, so the caller's picture stays intact. In the bitmaps below, offset 22
// is the height, 28 the bits per pixel and 30 the compression. The bytes CE FF FF FF make a height
// of -50, which means rows stored from the top down.
rig::Bytes Changed(rig::Bytes Logo, UINTN Offset, std::initializer_list<UINT8> Bytes) {
  std::copy(Bytes.begin(), Bytes.end(), Logo.begin() + Offset);
  return Logo;
}

// The segment length 17 counts itself: 2 for the length, 1 for the sample depth, 2 + 2 for the
// size, 1 for the number of components and 3 * 3 for their entries.
const rig::Bytes kProgressiveJpegStart = {
    0xFF, 0xD8,                                    // start of image
    0xFF, 0xC2, 0, 17, 8,    0, 50, 0,    100, 3,  // a progressive frame of 100 x 50 pixels in three components
    1,    0x22, 0, 2,  0x11, 1, 3,  0x11, 1,       // each: its number, its sampling and its table
};

struct REFUSED_LOGO {
  const char* Name;
  QUIET_BOOT_MODE Mode;
  rig::Bytes Logo;
};

// Kinds of picture that paint programs write and the decoders leave alone.
const REFUSED_LOGO kRefusedLogos[] = {
    {"RunLength", QUIET_BOOT_MODE::Logo, Changed(OrangeBmp(100, 50), 30, {1})},
    {"BitFields", QUIET_BOOT_MODE::LogoKeptForOs, Changed(OrangeBmp(100, 50), 30, {3})},
    {"SixteenBits", QUIET_BOOT_MODE::Logo, Changed(OrangeBmp(100, 50), 28, {16})},
    {"TopDown", QUIET_BOOT_MODE::LogoKeptForOs, Changed(OrangeBmp(100, 50), 22, {0xCE, 0xFF, 0xFF, 0xFF})},
    {"ProgressiveJpeg", QUIET_BOOT_MODE::Logo, kProgressiveJpegStart},
};

class RefusedLogo : public PostScreen, public testing::WithParamInterface<REFUSED_LOGO> {};

// A refused logo must not cost the user the prompt, whether or not the mode would have published
// the picture.
TEST_P(RefusedLogo, LeavesThePromptAsIfThereWereNoLogo) {
  ShowLogo(GetParam().Mode, GetParam().Logo);
  EXPECT_EQ(AreaOf(kOrange), SCREEN_RECT());
  // This has to stop the test, since back() on an empty list is undefined.
  ASSERT_FALSE(rig::DrawnTexts().empty());
  EXPECT_EQ(rig::DrawnTexts().back().Text, u"Please press DEL or F2 to enter UEFI BIOS setting");
  EXPECT_TRUE(mTables.empty());
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, RefusedLogo, testing::ValuesIn(kRefusedLogos),
                         [](const auto& Case) { return std::string(Case.param.Name); });

TEST_F(PostScreen, TheLogoComesBackAfterThePasswordPrompt) {
  mSettings.UserPassword[0] = u'X';
  FakeOverride::Install();
  // Clearing the display stands in for a prompt that draws over the logo. The member is replaced
  // after Install and before the engine starts, so the engine's first prompt already reaches it.
  LocateProtocol<POST_SCREEN_OVERRIDE_PROTOCOL>()->PromptPassword = [](auto...) {
    ClearGraphicsScreen();
    return ACCESS_LEVEL::User;
  };
  ShowLogo(QUIET_BOOT_MODE::Logo, OrangeBmp(300, 100));
  EXPECT_EQ(gAccessLevel, ACCESS_LEVEL::User);
  // The prompt wiped the display, so a logo of full width proves that it was drawn again.
  EXPECT_EQ(AreaOf(kOrange).Width, 300u);
}

TEST_F(PostScreen, ImagesArePlacedAndClipped) {
  // The engine isn't started here, so the graphics output must be found before anything can be
  // drawn.
  FindConsoleGraphicsOutput();
  // At X = -10 the picture loses ten of its 600 columns; at 1000 only 1024 - 1000 = 24 remain.
  // From the right bottom corner it starts at 1024 - 600 - 4 = 420 and 768 - 400 - 5 = 363.
  // Centring ignores the offset along its axis: (1024 - 600) / 2 = 212 and (768 - 400) / 2 = 184.
  const struct {
    IMAGE_PLACEMENT Placement;
    INTN X;
    SCREEN_RECT Expected;
  } Cases[] = {
      {IMAGE_PLACEMENT::LeftTop, -10, {0, 5, 590, 400}},
      {IMAGE_PLACEMENT::LeftTop, 1000, {1000, 5, 24, 400}},
      {IMAGE_PLACEMENT::LeftTop, 5000, {}},
      {IMAGE_PLACEMENT::RightBottom, 4, {420, 363, 600, 400}},
      {IMAGE_PLACEMENT::LeftCentre, 4, {4, 184, 600, 400}},
      {IMAGE_PLACEMENT::Centre, 4, {212, 184, 600, 400}},
  };
  const rig::Bytes Image = OrangeBmp(600, 400);
  for (const auto& [Placement, X, Expected] : Cases) {
    // An earlier picture would widen the area that is measured, so each case starts from an empty
    // display.
    ClearGraphicsScreen();
    // Even a picture wholly off the display counts as success.
    EXPECT_EQ(DrawImageClipped(Image, Placement, X, 5, false), EFI_SUCCESS);
    EXPECT_EQ(AreaOf(kOrange), Expected) << int(Placement) << ' ' << X;
  }
}

TEST_F(PostScreen, AShowImageFlowDrawsThePlatformsPictureWhereItSays) {
  static const rig::Bytes Picture = OrangeBmp(30, 20);
  static const rig::Bytes NotAPicture = rig::Bytes{'M', 'Z', 0, 0};
  static const rig::Bytes* Offered;
  static EFI_STATUS OfferStatus;
  static int Releases;
  static BOOT_FLOW_IMAGE_PROTOCOL Source = {
      .Release = [](BOOT_FLOW_IMAGE_PROTOCOL*) { return ++Releases, EFI_ALREADY_STARTED; },
      .GetImage =
          [](BOOT_FLOW_IMAGE_PROTOCOL*, UINTN* X, UINTN* Y, const UINT8** Bmp) {
            *X = 100;
            *Y = 50;
            *Bmp = Offered->data();
            return OfferStatus;
          },
  };
  FindConsoleGraphicsOutput();
  ASSERT_EQ(WriteStoredBootFlow(BOOT_FLOW::ShowImage), EFI_SUCCESS);
  // With the flow stored but no protocol installed, there is nothing to show.
  EXPECT_EQ(ProcessBootFlow(), EFI_NOT_FOUND);
  rig::Install(&Source);
  // An offer that fails is passed on and not released, since nothing was handed over. An accepted
  // one is released exactly once, even if its bytes turn out not to be a picture.
  const struct {
    const rig::Bytes* Image;
    EFI_STATUS Offer;
    EFI_STATUS Result;
    int Releases;
    SCREEN_RECT Drawn;
  } Cases[] = {
      {&Picture, EFI_DEVICE_ERROR, EFI_DEVICE_ERROR, 0, {}},
      {&NotAPicture, EFI_SUCCESS, EFI_ALREADY_STARTED, 1, {}},
      {&Picture, EFI_SUCCESS, EFI_ALREADY_STARTED, 1, {100, 50, 30, 20}},
  };
  for (const auto& Case : Cases) {
    ClearGraphicsScreen();
    Offered = Case.Image;
    OfferStatus = Case.Offer;
    Releases = 0;
    EXPECT_EQ(ProcessBootFlow(), Case.Result);
    EXPECT_EQ(Releases, Case.Releases);
    EXPECT_EQ(AreaOf(kOrange), Case.Drawn);
  }
}

TEST_F(PostScreen, OfTwoEquallyNearModesTheLaterIsSet) {
  // The modes 700 and 900 are both 100 away from the wanted 800, so only their order decides
  // between them.
  rig::SetDisplayModes({{1024, 768}, {700, 600}, {900, 600}});
  FindConsoleGraphicsOutput();
  SetGopModeForResolution({800, 600});
  EXPECT_EQ(rig::DisplaySize().Width, 900u);
}

// With the logo shown at its own size, a mode nearer the logo's size is set only when the logo then fits.
TEST_F(PostScreen, AFullScreenLogoChangesTheModeOnlyToOneThatHoldsIt) {
  gScaleBootLogo = false;
  const std::vector<rig::RESOLUTION> kLargestFirst = {{1024, 768}, {640, 480}, {800, 600}};
  const std::vector<rig::RESOLUTION> kMiddleFirst = {{800, 600}, {640, 480}, {1024, 768}};
  // A logo of 1000 x 700 moves the display from 800 x 600 to 1024 x 768. One of 500 x 400 already
  // fits the current mode, so that mode stays although 640 x 480 is nearer. If no mode holds the
  // logo, as with 400 x 769, the mode stays too.
  const struct {
    const char* Name;
    const std::vector<rig::RESOLUTION>& Modes;  // the first is the current one
    rig::RESOLUTION Logo, Shown;
  } Cases[] = {
      {"a pixel too tall", kLargestFirst, {400, 769}, {1024, 768}},
      {"a pixel too wide", kLargestFirst, {1025, 300}, {1024, 768}},
      {"too tall for a smaller screen", kMiddleFirst, {400, 769}, {800, 600}},
      {"larger than every mode", kMiddleFirst, {1920, 1080}, {800, 600}},
      {"held by the nearest mode", kMiddleFirst, {1000, 700}, {1024, 768}},
      {"held by the current mode", kMiddleFirst, {500, 400}, {800, 600}},
  };
  for (const auto& [Name, Modes, Logo, Shown] : Cases) {
    rig::SetDisplayModes(Modes);
    // The output is looked up again after each change of modes, before the next drawing.
    FindConsoleGraphicsOutput();
    ClearGraphicsScreen();
    EXPECT_EQ(DrawImageClipped(OrangeBmp(Logo.Width, Logo.Height), IMAGE_PLACEMENT::Centre, 0, 0, true), EFI_SUCCESS);
    EXPECT_EQ(std::pair(rig::DisplaySize().Width, rig::DisplaySize().Height), std::pair(Shown.Width, Shown.Height))
        << Name;
    // A logo larger than the mode that remains isn't clipped but left out, and the call still
    // reports success.
    const bool Fits = Logo.Width <= Shown.Width && Logo.Height <= Shown.Height;
    EXPECT_EQ(AreaOf(kOrange).Width, Fits ? Logo.Width : 0) << Name;
  }
}

TEST_F(PostScreen, TheProgressBarAppearsWithTheLogo) {
  constexpr UINT32 kGrey = 0xC0C0C0;
  mSettings.QuietBoot = QUIET_BOOT_MODE::Logo;
  StartEngine();
  // A step without an open bar is refused, and so is a bar of no steps, whose step width couldn't
  // be worked out.
  EXPECT_EQ(mPostScreen->StepPostProgressBar(), EFI_UNSUPPORTED);
  EXPECT_EQ(mPostScreen->OpenPostProgressBar(10, 20, 100, 10, 0), EFI_INVALID_PARAMETER);
  EXPECT_EQ(mPostScreen->OpenPostProgressBar(10, 20, 100, 10, 7), EFI_SUCCESS);
  // The bar is open but has no display yet, so the step is only remembered until the consoles
  // start.
  mPostScreen->StepPostProgressBar();
  EXPECT_EQ(AreaOf(kGrey), SCREEN_RECT());
  board::StartConsoleControl();
  // Seven steps of 100 / 7 = 14 whole pixels make a bar 98 wide, not 100. Through its middle the
  // fill covers two steps, so offset 27 is grey and 28 is already black.
  EXPECT_EQ(AreaOf(kGrey), (SCREEN_RECT{10, 20, 98, 10}));
  EXPECT_THAT((std::vector{rig::Pixel(10 + 27, 25), rig::Pixel(10 + 28, 25)}), ElementsAre(kGrey, 0));
}

TEST_F(PostScreen, MembersRefuseWhatDoesNotApply) {
  ShowPostScreen();
  UINT64 Column = 0;
  UINT16 Selection = 0;
  EXPECT_EQ(mPostScreen->ShowPostTextEx(u"x", 0), EFI_UNSUPPORTED);
  // Columns count from 0, so 80 is one past the last of an 80-column screen.
  EXPECT_EQ(mPostScreen->SetPostTextCursor(80, 0), EFI_UNSUPPORTED);
  EXPECT_EQ(mPostScreen->GetPostTextCursor(&Column, nullptr), EFI_INVALID_PARAMETER);
  EXPECT_EQ(mPostScreen->GetPostTextColour(nullptr), EFI_INVALID_PARAMETER);
  EXPECT_EQ(mPostScreen->DrawTextOnLogoScreen(u"x", 0, 0, {}, 0, 0), EFI_UNSUPPORTED);
  // No override is installed here, and a menu isn't shown without one.
  EXPECT_EQ(mPostScreen->ShowMenuDialog(nullptr, 0, 0, nullptr, 0, &Selection), EFI_NOT_READY);

  mPostScreen->SetPostTextCursor(5, 3);
  mPostScreen->SetPostTextColour(0x1E);
  mPostScreen->ShowPostTextEx(u"x", kPostTextAtCursor);
  EXPECT_EQ(rig::ConsoleCell(5, 3), (rig::TEXT_CELL{u'x', 0x1E}));
  // Taking the console away comes last, because the checks above still write to it and read it
  // back.
  gST->ConOut = nullptr;
  EXPECT_EQ(mPostScreen->ShowPostText(u"x"), EFI_NOT_READY);
  EXPECT_EQ(mPostScreen->ShowMessageDialog(u"", u"", kMessageBoxOk, nullptr), EFI_NOT_READY);
}

TEST_F(PostScreen, AnOverrideTakesOverTheDialogsAndSeesTheEnginesState) {
  // The override has to be there before the engine starts, so that the engine can register its
  // data with it.
  FakeOverride::Install();
  ShowPostScreen();
  gPostPhase = POST_PHASE::Waiting;
  // A braced list is evaluated from left to right, so the noted calls must come in this order. The
  // bar with zero steps would be refused by the engine itself; here the override answers before
  // that check.
  const std::vector Results = {
      mPostScreen->ShowMessageDialog(u"", u"", 0, nullptr),
      mPostScreen->OpenPostProgressBar(0, 0, 0, 0, 0),
      mPostScreen->StepPostProgressBar(),
      mPostScreen->ShowInfoDialog(u"", u"", 0, nullptr),
      mPostScreen->ShowMenuDialog(nullptr, 0, 0, nullptr, 0, nullptr),
      mPostScreen->ShowMessageDialogEx(u"title", u"", nullptr, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr),
      mPostScreen->ShowProgressDialog({}, u"", u"", u"", 0, nullptr, nullptr),
      mPostScreen->ShowMultiFieldEntryDialog(nullptr, 0, nullptr, 0, nullptr),
  };
  EXPECT_THAT(Results, testing::Each(FakeOverride::kAnswer));
  EXPECT_THAT(FakeOverride::Calls,
              ElementsAre("message", "open bar", "step bar", "info", "menu", "title", "progress", "fields"));
  // The override is given the address of the engine's variable, not its value, hence the extra
  // dereference. The language table below likewise comes as a pointer to a pointer.
  EXPECT_EQ(*static_cast<EFI_HII_HANDLE*>(FakeOverride::Data[ENGINE_DATA_ID::HiiHandle]), gHiiHandle);
  const LANGUAGE_ENTRY* Languages = *static_cast<LANGUAGE_ENTRY**>(FakeOverride::Data[ENGINE_DATA_ID::Languages]);
  ASSERT_FALSE(gLanguageTable.empty());
  EXPECT_EQ(GetHiiText(gHiiHandle, Languages[0].DisplayNameId), TextView(Languages[0].DisplayName));

  // The phase comes from the engine, where Waiting is 3, although the override could answer. Once
  // byte 3 of the registered flags is set, the question goes to the override, which returns its
  // first argument, 42.
  EXPECT_EQ(mPostScreen->GetPostPhase(42, 0, 0, 0), 3u);
  static_cast<UINT8*>(FakeOverride::Data[ENGINE_DATA_ID::Flags])[3] = 1;
  EXPECT_EQ(mPostScreen->GetPostPhase(42, 0, 0, 0), 42u);
}

}  // namespace
