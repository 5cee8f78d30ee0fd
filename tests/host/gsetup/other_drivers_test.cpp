// Other drivers' form sets in the graphical setup: listed, arriving, leaving, sent, and asking for actions.
#include <gmock/gmock.h>

#include "engine/boot/boot_options.h"
#include "engine/support/hii_strings.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "forms/actions/setup_actions.h"
#include "forms/setup_view.h"
#include "forms/storage/question_value.h"
#include "forms/tables/tables.h"
#include "gsetup/dialogs/confirm_dialog.h"
#include "gsetup/questions/device_names.h"
#include "gsetup/questions/question_content.h"
#include "gsetup/save/event_log.h"
#include "gsetup/save/save_exit_popup.h"
#include "gsetup/session/hii_text.h"
#include "platform/protocols/post_screen.h"
#include "platform/protocols/setup_variable.h"
#include "string_ids.h"
#include "tests/host/rig/display.h"
#include "tests/host/rig/form_driver.h"
#include "tests/host/rig/variables.h"
#include "tests/host/rig/whole_setup.h"
#include "toolkit/core/element.h"
#include "toolkit/core/loop.h"
#include "toolkit/input/input_manager.h"
#include "toolkit/render/invalidation.h"

namespace {

using namespace rig::ifr;
using namespace std::chrono_literals;
using testing::ElementsAre;

// Publishes form sets as other drivers would, drives the whole setup through them and checks the
// screen, the driver's store and the saved variables. Small helpers assemble the forms as opcode
// bytes, with texts given by string id; the fixture's usual form set is a first form that links to
// a second one with Speed and Apply. Activating Apply calls back into the driver, and most of the
// tests that concern calls hook in there to draw, to queue input or to ask setup for an action. A
// form set has to be published before its pages are opened, and Settle lets setup catch up before
// anything is compared.
enum : EFI_STRING_ID { kTitle = 2, kDetails, kSpeed, kApply, kSlow, kFast, kTrim, kHiddenPin, kGrayedPin };

// The prompt of a statement comes right after the opcode's header, and the title of a form or form set after its id.
Ifr Named(EFI_STRING_ID Text, Ifr Opcode) {
  // The first byte is the opcode and decides the place of the text: 18 is the two-byte header plus
  // a 16-byte GUID, 4 is the header plus a two-byte form id. With nested opcodes behind it, only
  // the outer one is named.
  const IfrOp Code{Opcode.Data[0]};
  std::memcpy(&Opcode.Data[Code == IfrOp::FormSet ? 18 : Code == IfrOp::Form ? 4 : 2], &Text, sizeof(Text));
  return Opcode;
}

// Builds a one-of whose values are 1, 2 or 4 bytes wide for a width flag of 0, 1 or 2. The opcode
// carries a minimum, a maximum and a step in that width, hence 3, 6 or 12 bytes. The options must
// use the same width.
Ifr SpeedQuestion(const QUESTION& Where, UINT8 WidthFlag, const Ifr& Options) {
  const Ifr Range{rig::Bytes(3 << WidthFlag)};
  return Named(kSpeed, Question(IfrOp::OneOf, Where, Raw(WidthFlag) + Range, Options));
}

// What a driver that takes the display over for itself puts in front of the Blt it found, and passes calls on to.
decltype(EFI_GRAPHICS_OUTPUT_PROTOCOL::Blt) gFoundBlt = nullptr;

// Draws exactly as the function it found, so all that setup can notice is the different pointer in
// the protocol. gFoundBlt must be set before the first call.
EFI_STATUS BltInFront(EFI_GRAPHICS_OUTPUT_PROTOCOL* This, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Buffer,
                      EFI_GRAPHICS_OUTPUT_BLT_OPERATION Operation, UINTN SourceX, UINTN SourceY, UINTN X, UINTN Y,
                      UINTN Width, UINTN Height, UINTN Delta) {
  return gFoundBlt(This, Buffer, Operation, SourceX, SourceY, X, Y, Width, Height, Delta);
}

class OtherDrivers : public testing::Test {
 protected:
  // The pointer is a global and would carry over from an earlier test, where a value other than
  // null means that the function is already in front.
  OtherDrivers() { gFoundBlt = nullptr; }

  // Form 1 holds just the link to form 2, which takes the given rows or, without any, Speed and
  // Apply. Calling it again while setup runs updates the form set in place. Apply has no store and
  // carries the callback flag, so activating it reaches the driver's OnCallback.
  void Publish(const Ifr& Details = {}) {
    const Ifr Apply = Named(kApply, Question(IfrOp::Action, {.Id = 2, .Store = 0, .Flags = EFI_IFR_FLAG_CALLBACK}));
    const Ifr Second = Named(kDetails, Form(2, Details.Data.empty() ? Speed() + Apply : Details));
    Driver.PublishPackage(Named(kTitle, Driver.Package(Form(1, Named(kDetails, Goto(2))) + Second)));
  }

  // Slow is 0 and Fast is 1 in the first byte of the driver's store, which is why tests read
  // Data[0] to see what was saved.
  static Ifr Speed() {
    return SpeedQuestion(
        {.Id = 1}, 0, Named(kSlow, Option(IfrType::Uint8, UINT8{0})) + Named(kFast, Option(IfrType::Uint8, UINT8{1})));
  }

  void OpenDetails() {
    Setup.Enter();
    Setup.Open({"Advanced", "Guest Adapter", "Details"});
  }

  // The screen at rest.
  std::vector<UINT32> OpenAtApply() {
    Publish();
    OpenDetails();
    Setup.FocusRow("Apply");
    // The pixels are taken once the new focus has been painted; otherwise a later comparison would
    // see that change too.
    Setup.Settle();
    return rig::DisplayPixels();
  }

  void RequestOnApply(UINTN Request) {
    // The request is captured by value because the callback runs after this helper has returned.
    // It acts on the changed action alone, since one activation calls the driver with other
    // actions as well.
    Driver.OnCallback = [Request](const rig::FormDriver::CALL& Call, auto&) {
      if (Call.Action == EFI_BROWSER_ACTION_CHANGED)
        DispatchPageAction(Request);
      return EFI_SUCCESS;
    };
  }

  rig::WholeSetup Setup;
  // The texts get string ids from 2 upwards in this order, so the list has to match the enum at
  // the top: Guest Adapter is 2, Speed is 4, Grayed PIN is 10.
  rig::FormDriver Driver{
      {u"Guest Adapter", u"Details", u"Speed", u"Apply", u"Slow", u"Fast", u"Trim", u"Hidden PIN", u"Grayed PIN"}};
};

TEST_F(OtherDrivers, FormSetAppearsOnceWhileItsListShowsAndTakesItsPagesWhenItGoes) {
  Setup.Enter();
  Setup.Open({"Advanced"});
  EXPECT_FALSE(Setup.Shows("Guest Adapter"));
  // Published while the Advanced list is already on the screen, so the entry has to arrive without
  // the page being opened again, and just once.
  Publish();
  Setup.Settle();
  EXPECT_THAT(Setup.Texts(), testing::Contains("Guest Adapter").Times(1));

  Setup.Activate("Guest Adapter");
  Setup.Activate("Details");
  EXPECT_TRUE(Setup.Shows("Advanced \\ Guest Adapter \\ Details"));
  Setup.Activate("Speed");
  // The form set goes while one of its own pages is open and Speed has been activated. Setup has
  // to drop those pages and end on one that still exists, where the IOMMU row can take the focus.
  Driver.Withdraw();
  Setup.Settle();
  EXPECT_FALSE(Setup.Shows("Guest Adapter"));
  Setup.FocusRow("IOMMU");
}

TEST_F(OtherDrivers, UpdatedFormStaysOpenWithItsNewRows) {
  Publish();
  OpenDetails();
  // The new row reuses question id 1 and the first byte of the store, so the saved checkbox shows
  // up as 1 in Data[0].
  Publish(Named(kFast, Checkbox({.Id = 1})));
  Setup.Settle();
  EXPECT_FALSE(Setup.Shows("Speed"));
  EXPECT_TRUE(Setup.Shows("Advanced \\ Guest Adapter \\ Details"));
  Setup.Activate("Fast");
  ASSERT_EQ(SaveSetupVariables(), EFI_SUCCESS);
  EXPECT_EQ(Driver.Data[0], 1);
}

TEST_F(OtherDrivers, AnUpdateOfTheShownFormKeepsTheFocusOnItsQuestion) {
  Publish();
  OpenDetails();
  Setup.FocusRow("Apply");
  const Ifr Apply = Named(kApply, Question(IfrOp::Action, {.Id = 2, .Store = 0, .Flags = EFI_IFR_FLAG_CALLBACK}));
  // Apply moves from the second row to the third but keeps its id 2. Focus kept by row number
  // would land on Slow.
  Publish(Named(kFast, Checkbox({.Id = 3})) + Named(kSlow, Checkbox({.Id = 4})) + Apply);
  Setup.Settle();
  EXPECT_EQ(Setup.Focused(), "Apply");
}

TEST_F(OtherDrivers, SubmitAndExitLeavesTheFormOnlyOnceItIsStored) {
  Publish();
  OpenDetails();
  RequestOnApply(EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT);
  Setup.Choose("Speed", "Fast");

  // The store refuses, so the request to submit and exit must stop at the message, with the form
  // still open and the change still there.
  Driver.RouteStatus = EFI_DEVICE_ERROR;
  Setup.Activate("Apply");
  EXPECT_TRUE(Setup.Shows("could not be saved"));
  rig::Type(u"\r");
  EXPECT_EQ(Setup.ValueOf("Speed"), "Fast");

  Driver.RouteStatus = EFI_SUCCESS;
  Setup.Activate("Apply");
  EXPECT_EQ(Driver.Data[0], 1);
  // Details is the link on the first form, so this focus shows that the second form was left.
  EXPECT_EQ(Setup.Focused(), "Details");
  rig::PressKey(SCAN_F1);
  EXPECT_TRUE(Setup.Shows("General Help")) << "the hot keys still work";
}

// What the message says, what F10 lists afterwards and what a discard drops agree with what was stored.
TEST_F(OtherDrivers, ASaveThatTheDriverRefusesNamesItsFormSetWritesTheRestAndListsOnlyWhatIsLeft) {
  Publish();
  OpenDetails();
  Setup.Choose("Speed", "Fast");
  Setup.Open({"Boot"});
  Setup.Choose("Fast Boot", "Enabled");
  // Two changes are waiting in two stores, one of the board and one of the driver, and just the
  // driver's store refuses.
  Driver.RouteStatus = EFI_DEVICE_ERROR;
  rig::PressKey(SCAN_F10);
  Setup.Settle();
  // Enter confirms the list of changes, and the next one closes the message about the refusal.
  rig::Type(u"\r");
  Setup.Settle();
  EXPECT_TRUE(
      Setup.Shows("These could not be saved and are still changed: Guest Adapter. Your other changes were saved."));
  rig::Type(u"\r");
  EXPECT_EQ(rig::VariableAs<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid)->FastBoot, 1);
  EXPECT_THAT(ReadEventLog(), testing::Contains(u"Fast Boot [Disabled]->[Enabled]"));

  rig::PressKey(SCAN_F10);
  Setup.Settle();
  EXPECT_TRUE(Setup.Shows("Speed [Slow]->[Fast]"));
  EXPECT_FALSE(Setup.Shows("Fast Boot [Disabled]->[Enabled]"));
  rig::PressKey(SCAN_ESC);
  Setup.Settle();
  Setup.Open({"Advanced", "Guest Adapter", "Details"});
  EXPECT_EQ(Setup.ValueOf("Speed"), "Fast");

  // Fast Boot is stored by now, so the discard has Speed alone to take back, after which the list
  // is empty.
  ASSERT_EQ(LoadPreviousValues(), EFI_SUCCESS);
  rig::PressKey(SCAN_F10);
  Setup.Settle();
  EXPECT_TRUE(Setup.Shows("You have not made any changes to the BIOS settings."));
}

// The user defaults are the board's settings: another driver keeps its own, or refuses to.
TEST_F(OtherDrivers, UserDefaultsBringBackTheBoardsSettingsAndLeaveTheDriversAlone) {
  // Each item on the Exit page asks first, so the helper also clicks Ok.
  const auto RunExitItem = [&](const std::string& Item) {
    Setup.Open({"Exit"});
    Setup.Activate(Item);
    Setup.Click("Ok");
  };
  Publish();
  OpenDetails();
  Setup.Choose("Speed", "Fast");
  Setup.Open({"Boot"});
  Setup.Choose("Fast Boot", "Enabled");
  RunExitItem("Save as User Defaults");
  EXPECT_FALSE(Setup.Shows("could not be saved"));
  // Both changes are dropped here, so that whatever shows up after the restore comes from the user
  // defaults and not from the earlier edits.
  ASSERT_EQ(LoadPreviousValues(), EFI_SUCCESS);

  RunExitItem("Restore User Defaults");
  Setup.Open({"Boot"});
  EXPECT_EQ(Setup.ValueOf("Fast Boot"), "Enabled");
  Setup.Open({"Advanced", "Guest Adapter", "Details"});
  EXPECT_EQ(Setup.ValueOf("Speed"), "Slow");
  rig::PressKey(SCAN_F10);
  Setup.Settle();
  EXPECT_TRUE(Setup.Shows("Fast Boot [Disabled]->[Enabled]"));
  // Speed was Fast when the defaults were saved, yet it stays at its stored Slow and is no change.
  EXPECT_FALSE(Setup.Shows("Speed"));
}

// As the file dialogs and popups of other drivers do, in text mode or not.
TEST_F(OtherDrivers, TheScreenIsWholeAgainAfterADriverDrawsOverIt) {
  const std::vector<UINT32> Before = OpenAtApply();
  Driver.OnCallback = [](const rig::FormDriver::CALL& Call, auto&) {
    // The drawing happens in the changing action, in the middle of the activation, and covers
    // every pixel with black.
    if (Call.Action == EFI_BROWSER_ACTION_CHANGING) {
      auto* Gop = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
      EFI_GRAPHICS_OUTPUT_BLT_PIXEL Black{};
      Gop->Blt(Gop, &Black, EfiBltVideoFill, 0, 0, 0, 0, rig::DisplaySize().Width, rig::DisplaySize().Height, 0);
    }
    return EFI_SUCCESS;
  };
  Setup.Activate("Apply");
  Setup.Settle();
  EXPECT_TRUE(rig::DisplayPixels() == Before);
}

// What the user types and clicks on a driver's own screen was meant for that screen, and is never replayed on setup's.
TEST_F(OtherDrivers, WhatIsDoneOnADriversScreenNeverReachesSetup) {
  OpenAtApply();
  // The place of the tab is taken beforehand, while setup's own screen is up.
  const raster::IntRect Tab = Setup.Find("Main")->GetBounds();
  Driver.OnCallback = [&](const rig::FormDriver::CALL& Call, auto&) {
    if (Call.Action == EFI_BROWSER_ACTION_CHANGING) {
      gST->ConOut->ClearScreen(gST->ConOut);
      // Handled by setup, the key would move the focus from Apply up to Speed, and the press on
      // the tab would lead to Main.
      rig::QueueKey(SCAN_UP);
      Setup.PlacePointer(Tab.Left + Tab.Width() / 2, Tab.Top + Tab.Height() / 2, /*Down=*/true);
    }
    return EFI_SUCCESS;
  };
  Setup.Activate("Apply");
  // The button went down on the driver's screen and comes up on setup's. The two halves must not
  // join into a click.
  Setup.SetButton(false);
  Setup.Settle();
  EXPECT_EQ(Setup.Focused(), "Apply");
  EXPECT_TRUE(Setup.Shows("Advanced \\ Guest Adapter \\ Details"));
}

// A question may come after a long call; what was typed before it showed does not answer it, nor what comes, or is
// handed over late, until it has been on the screen for the reading time. The cursor still follows the hand.
TEST_F(OtherDrivers, AQuestionTakesOnlyKeysPressedOnceItCouldBeRead) {
  std::optional<UINT8> Choice;
  const struct {
    const char* Name;
    std::function<void()> Ask;
    const char* Question;
    const char* Decline;
  } Cases[] = {
      {"the driver's own box",
       [&] {
         // The answer starts as no choice, so the check at the end can pass just when the dialog
         // itself has written the result.
         UINT8 Answer = kMessageBoxNoChoice;
         LocateProtocol<POST_SCREEN_PROTOCOL>()->ShowMessageDialog(u"Disk", u"Erase it?", kMessageBoxYesNo, &Answer);
         Choice = Answer;
       },
       "Erase it?", "No"},
      {"setup's save question", [] { DispatchPageAction(EFI_BROWSER_ACTION_REQUEST_SUBMIT); },
       "Save configuration and exit?", "Cancel"},
      {"the list of changes to save", OpenSaveExitPopup, "Save & reset", "Cancel"},
  };
  OpenAtApply();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Driver.OnCallback = [&Case](const rig::FormDriver::CALL& Call, auto&) {
      if (Call.Action == EFI_BROWSER_ACTION_CHANGED) {
        // This Enter is typed before the question exists and is still waiting in the queue when it
        // appears.
        rig::QueueKey(SCAN_NULL, u'\r');
        Case.Ask();
      }
      return EFI_SUCCESS;
    };
    Setup.Activate("Apply");
    ASSERT_TRUE(Setup.Shows(Case.Question));
    // Another Enter comes as soon as the question is up, then a full click on the declining
    // button, then a third Enter. Together they span about 390 ms, and the question has to stand
    // through all of it.
    rig::QueueKey(SCAN_NULL, u'\r');
    rig::RunFor(250ms);
    const raster::IntRect Decline = Setup.Find(Case.Decline)->GetBounds();
    const int X = Decline.Left + Decline.Width() / 2;
    const int Y = Decline.Top + Decline.Height() / 2;
    for (const bool Down : {true, false}) {
      Setup.PlacePointer(X, Y, Down);
      rig::RunFor(20ms);
    }
    rig::QueueKey(SCAN_NULL, u'\r');
    rig::RunFor(100ms);
    ASSERT_TRUE(Setup.Shows(Case.Question));
    // The click was ignored as an answer, but the pointer still moved to the button.
    EXPECT_EQ(GetInputManager().GetPointerX(), X);
    EXPECT_EQ(GetInputManager().GetPointerY(), Y);

    // The same button does answer now. Declining leaves the form open, so the next case can
    // activate Apply again.
    Setup.Click(Case.Decline);
    EXPECT_FALSE(Setup.Shows(Case.Question));
  }
  EXPECT_EQ(Choice, kChoiceCancel);
}

// The console's grid was laid out for another resolution than the setup's, as after a driver wrote text before setup.
TEST_F(OtherDrivers, ADriversTextScreenCoversTheWholeDisplayForTheCall) {
  const std::vector<UINT32> Before = OpenAtApply();
  // A copy, because the mode information behind the pointer changes when the display switches
  // resolution. The one taken during the call is copied for the same reason.
  const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION SetupMode = *LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>()->Mode->Info;
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION During{};
  UINTN Columns = 0, Rows = 0;
  Driver.OnCallback = [&](const rig::FormDriver::CALL& Call, auto&) {
    if (Call.Action == EFI_BROWSER_ACTION_CHANGING) {
      // Clearing the console is what brings the text screen up, so the mode and the grid are read
      // after it.
      gST->ConOut->ClearScreen(gST->ConOut);
      During = *LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>()->Mode->Info;
      gST->ConOut->QueryMode(gST->ConOut, gST->ConOut->Mode->Mode, &Columns, &Rows);
    }
    return EFI_SUCCESS;
  };
  Setup.Activate("Apply");
  Setup.Settle();
  // The standard font's cells are 8 by 19 pixels.
  EXPECT_EQ(During.HorizontalResolution / 8, Columns);
  EXPECT_EQ(During.VerticalResolution / 19, Rows);
  EXPECT_EQ(LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>()->Mode->Info->HorizontalResolution,
            SetupMode.HorizontalResolution);
  EXPECT_TRUE(rig::DisplayPixels() == Before);
}

// Only a call in which something was drawn costs a repaint of the whole screen.
TEST_F(OtherDrivers, TheWholeScreenIsRepaintedOnlyAfterACallThatDrew) {
  // Draw runs inside the driver's call. The last column tells whether a repaint of the whole
  // screen is expected: 16 by 16 pixels are enough for one, while reading pixels back is not.
  const struct {
    const char* Name;
    void (*Draw)();
    bool WholeScreen;
  } Cases[] = {
      {"nothing", [] {}, false},
      {"text", [] { gST->ConOut->OutputString(gST->ConOut, u"Working..."); }, true},
      {"a cleared console", [] { gST->ConOut->ClearScreen(gST->ConOut); }, true},
      {"pixels",
       [] {
         auto* Gop = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
         EFI_GRAPHICS_OUTPUT_BLT_PIXEL White{0xFF, 0xFF, 0xFF, 0};
         Gop->Blt(Gop, &White, EfiBltVideoFill, 0, 0, 8, 8, 16, 16, 0);
       },
       true},
      {"a read of the screen",
       [] {
         auto* Gop = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
         EFI_GRAPHICS_OUTPUT_BLT_PIXEL Corner[16 * 16];
         Gop->Blt(Gop, Corner, EfiBltVideoToBltBuffer, 0, 0, 0, 0, 16, 16, 0);
       },
       false},
  };
  OpenAtApply();
  // The pointers are noted before any call, to compare them once all the calls are over.
  const auto OutputString = gST->ConOut->OutputString;
  const auto* Gop = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  const auto Blt = Gop->Blt;
  // Widened before the multiplication, so the product is computed in 64 bits.
  const UINT64 WholeScreen = UINT64{rig::DisplaySize().Width} * rig::DisplaySize().Height;
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // What the last case left to paint is finished first, and taking the count then starts it
    // anew, so just this case is measured.
    Setup.Settle();
    rig::TakeWrittenPixelCount();
    Driver.OnCallback = [Draw = Case.Draw](const rig::FormDriver::CALL& Call, auto&) {
      if (Call.Action == EFI_BROWSER_ACTION_CHANGING)
        Draw();
      return EFI_SUCCESS;
    };
    Setup.Activate("Apply");
    Setup.Settle();
    // Compares two truths, so a repaint that was not needed fails just as a missing one does.
    EXPECT_EQ(rig::TakeWrittenPixelCount() >= WholeScreen, Case.WholeScreen);
  }
  // What stood in front of the console and the display while the driver ran has stepped aside again.
  EXPECT_EQ(gST->ConOut->OutputString, OutputString);
  EXPECT_EQ(Gop->Blt, Blt);
}

TEST_F(OtherDrivers, ADisplayThatADriverTookOverIsRepaintedWholeAfterEachCall) {
  OpenAtApply();
  Driver.OnCallback = [](const rig::FormDriver::CALL& Call, auto&) {
    auto* Gop = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
    // Done in the first call alone. A second exchange would store BltInFront as the found
    // function, and it would then call itself without end.
    if (Call.Action == EFI_BROWSER_ACTION_CHANGING && !gFoundBlt)
      gFoundBlt = std::exchange(Gop->Blt, BltInFront);
    return EFI_SUCCESS;
  };
  Setup.Activate("Apply");
  Setup.Settle();
  // The driver draws nothing in these two calls, but with its function in front each of them still
  // costs a full repaint.
  for (int Call = 0; Call < 2; ++Call) {
    rig::TakeWrittenPixelCount();
    Setup.Activate("Apply");
    Setup.Settle();
    EXPECT_GE(rig::TakeWrittenPixelCount(), UINT64{rig::DisplaySize().Width} * rig::DisplaySize().Height);
  }
  // As setup itself paints it now, since the clock and the readouts went on meanwhile.
  const std::vector<UINT32> After = rig::DisplayPixels();
  // The forced repaint gives the picture setup paints by itself, and the one before it must be the
  // same.
  GetInvalidationManager().InvalidateScreen();
  Setup.Settle();
  EXPECT_TRUE(rig::DisplayPixels() == After);
}

void FillTheScreen() {
  auto* Gop = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL White{0xFF, 0xFF, 0xFF, 0};
  Gop->Blt(Gop, &White, EfiBltVideoFill, 0, 0, 0, 0, rig::DisplaySize().Width, rig::DisplaySize().Height, 0);
}

// White on more than half of the display counts as the fill still showing, so white text or a few
// white areas of setup's own do not.
bool ShowsWhatWasFilled() {
  const std::vector<UINT32> Pixels = rig::DisplayPixels();
  return static_cast<UINTN>(std::count(Pixels.begin(), Pixels.end(), 0xFFFFFFu)) > Pixels.size() / 2;
}

// A driver may also ask for a password, say, while it answers for its store.
TEST_F(OtherDrivers, TheScreenIsWholeAgainAfterADriverDrawsWhileItsStoreIsRead) {
  // The refresh opcode makes setup read the store again each second, which gives the driver a
  // moment to draw outside any callback.
  Publish(Named(kSpeed, Numeric({.Id = 1}, 1, Op(IfrOp::Refresh, Raw(UINT8{1})))));
  OpenDetails();
  int Reads = 0;
  // Just the first read draws; later ones are counted and nothing more. A count above zero proves
  // that the store was read at all.
  Driver.WhileAnswering = [&] { ++Reads == 1 ? FillTheScreen() : void(); };
  rig::RunFor(1100ms);
  Setup.Settle();
  EXPECT_GT(Reads, 0);
  EXPECT_FALSE(ShowsWhatWasFilled());
}

// While the whole screen waits to be composed, as it does while the forms load, whatever a driver draws is painted over
// anyway; unless a dialog that the driver shows through the setup composes it before the call ends.
TEST_F(OtherDrivers, WhatADriverDrawsAfterItsOwnDialogIsPaintedOverAlsoWhileTheScreenWaited) {
  OpenAtApply();
  GetInvalidationManager().InvalidateScreen();
  {
    // The scope stands for a call into a driver and ends with the block. The loop pass composes
    // the waiting screen inside it, so the fill that follows lies on top of a finished picture and
    // needs another repaint.
    const DRIVER_CALL_SCOPE Call;
    RunLoopPass();
    FillTheScreen();
  }
  Setup.Settle();
  EXPECT_FALSE(ShowsWhatWasFilled());
}

TEST_F(OtherDrivers, DiscardShowsTheStoredValueAgain) {
  Publish();
  OpenDetails();
  // Without the discard Speed would still read Fast, as the choice was made but not stored.
  RequestOnApply(EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD);
  Setup.Choose("Speed", "Fast");
  Setup.Activate("Apply");
  EXPECT_EQ(Setup.ValueOf("Speed"), "Slow");
}

TEST_F(OtherDrivers, ValueThatIsNoOptionIsRepairedInItsWholeWidth) {
  // 0xEEEEEEEE matches neither option. Both options have zeros in their lower 16 bits, so a repair
  // of one or two bytes would leave 0xEE in the upper ones.
  std::fill_n(Driver.Data.begin(), 4, 0xEE);
  Publish(SpeedQuestion(
      {.Id = 1}, 2,
      Named(kFast, Option(IfrType::Uint32, UINT32{0x20000})) + Named(kSlow, Option(IfrType::Uint32, UINT32{0x10000}))));
  OpenDetails();
  EXPECT_EQ(Setup.ValueOf("Speed"), "Slow");
  ASSERT_EQ(SaveSetupVariables(), EFI_SUCCESS);
  // 0x10000 in little-endian order, over all four bytes.
  EXPECT_THAT(std::span(Driver.Data).first(4), ElementsAre(0, 0, 1, 0));
}

TEST_F(OtherDrivers, QuestionWithAOneSecondRefreshFollowsItsStore) {
  Publish(Named(kSpeed, Numeric({.Id = 1}, 1, Op(IfrOp::Refresh, Raw(UINT8{1})))));
  OpenDetails();
  // Changed behind setup's back; 1100 ms is just over the one-second interval, so one refresh has
  // to bring it in.
  Driver.Data[0] = 42;
  rig::RunFor(1100ms);
  EXPECT_EQ(Setup.ValueOf("Speed"), "42");
}

TEST_F(OtherDrivers, SendFormShowsOnlyTheCallersFormsTwiceInARow) {
  Publish();
  // The second round shows that leaving puts everything back, so that the same call works again.
  for (int Call = 0; Call < 2; ++Call) {
    Setup.Enter([&] {
      const auto* Browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
      // One handle is passed, so setup's own pages, Tweaker among them, must stay out of this
      // session.
      EXPECT_EQ(Browser->SendForm(Browser, &Driver.Handle, 1, nullptr, 0, nullptr, nullptr), EFI_SUCCESS);
    });
    EXPECT_FALSE(Setup.Shows("Tweaker"));
    Setup.Activate("Details");
    EXPECT_TRUE(Setup.Shows("Guest Adapter \\ Details"));
    Setup.Leave();
  }
}

TEST_F(OtherDrivers, OneOfOnTheDeletionVariableDeletesThatBootOption) {
  rig::AddBootOption(1, u"Kept Disk");
  rig::AddBootOption(7, u"Old Disk");
  Publish(SpeedQuestion(
      {.Id = 1}, 1,
      Named(kSlow, Option(IfrType::Uint16, UINT16{1})) + Named(kFast, Option(IfrType::Uint16, UINT16{7}))));
  Setup.Enter();
  // The record exists once setup has entered. From here on the question writes to the deletion
  // variable instead of the driver's store, with the value naming the boot option.
  Driver.Question(1).VariableIndex = kDeleteBootOptionVariableIndex;
  Setup.Open({"Advanced", "Guest Adapter", "Details"});

  Setup.Choose("Speed", "Slow");
  EXPECT_EQ(gBootOptions.size(), 2U) << "the first option deletes nothing";
  Setup.Choose("Speed", "Fast");
  rig::Type(u"\r");
  // After the deletion the question is back on its first option, the one that deletes nothing.
  EXPECT_EQ(Setup.Focused(), "Speed | Slow");
  Setup.Open({"Boot"});
  EXPECT_FALSE(Setup.Shows("Old Disk"));
  ASSERT_EQ(SaveSetupVariables(), EFI_SUCCESS);
  // One 16-bit entry is left, number 1 in little-endian bytes.
  EXPECT_THAT(rig::VariableData(u"BootOrder"), ElementsAre(1, 0));
  EXPECT_EQ(rig::FindVariable(u"Boot0007"), nullptr);
}

TEST(DriverTexts, NumberedPromptTakesOneIntegerAndIsNeverAFormat) {
  const rig::WholeSetup Setup;
  // With the number 12, %d becomes 12 and %02x becomes C, without the padding. Just the first
  // integer is replaced: a second one stays as text, and so do %s and a lone percent sign.
  const std::pair<std::u16string, std::u16string> kCases[] = {
      {u"Option #%d", u"Option #12"}, {u"%02x of %d", u"C of %d"}, {u"%s%s%s", u"%s%s%s"}, {u"100%", u"100%"}};
  for (const auto& [Prompt, Expected] : kCases) {
    rig::FormDriver Driver({Prompt});
    Driver.Publish(Form(1, Text()));
    // Prompt 2 is the id of the driver's first and sole string.
    EXPECT_EQ(GetQuestionPrompt({.HiiHandle = Driver.Handle, .Prompt = 2}, 12), Expected);
    Driver.Withdraw();
  }
}

TEST(DriverTexts, RewrittenStringIsReadBackInEveryLanguageAndAFailureIsReported) {
  const rig::WholeSetup Setup;
  // The buffer starts at 2, too little for the seven characters of the text with its terminator,
  // so fetching has to make room.
  PoolBuffer Buffer(2);
  EXPECT_EQ(SetHiiStringAllLanguages(gHiiHandle, STR_HARDWARE_MONITOR, u"%d fans", 3), EFI_SUCCESS);
  EXPECT_EQ(rig::HiiString(gHiiHandle, STR_HARDWARE_MONITOR, "fr-FR"), u"3 fans");
  ASSERT_EQ(FetchHiiString(gHiiHandle, STR_HARDWARE_MONITOR, Buffer), EFI_SUCCESS);
  EXPECT_EQ(std::u16string(Buffer.As<CHAR16>()), u"3 fans");
  // No string has this id, and the failure has to come back to the caller.
  EXPECT_TRUE(EFI_ERROR(SetHiiStringAllLanguages(gHiiHandle, 0xFFF0, u"no such string")));
}

TEST_F(OtherDrivers, TheirChangesAreListedForSaveAndSignedNumbersKeepTheirSign) {
  // One byte from -128 to 127, in steps of 1.
  const Ifr Signed = Raw(UINT8{EFI_IFR_DISPLAY_INT_DEC}, UINT8{0x80}, UINT8{0x7F}, UINT8{1});
  // Trim takes the byte after Speed. Its limits are 0x80 and 0x7F, which read as -128 and 127 when
  // signed.
  Publish(Speed() + Named(kTrim, Question(IfrOp::Numeric, {.Id = 3, .Offset = 1}, Signed)));
  OpenDetails();
  Setup.Choose("Speed", "Fast");
  const SETUP_CONTROL_RECORD& Trim = Driver.Question(3);
  // 0xFB is 251, or 251 - 256 = -5 as a signed byte; the list must show the latter.
  const UINT8 MinusFive = 0xFB;
  ASSERT_EQ(SetCachedValue(Trim.VariableIndex, GetQuestionVarOffset(Trim), sizeof(MinusFive), &MinusFive), EFI_SUCCESS);

  rig::PressKey(SCAN_F10);
  Setup.Settle();
  EXPECT_TRUE(Setup.Shows("Speed [Slow]->[Fast]"));
  EXPECT_TRUE(Setup.Shows("Trim [0]->[-5]"));
}

// A save writes a password that was changed before its question went grey or away, as it writes every other value of
// the store.
TEST_F(OtherDrivers, AChangedPasswordIsListedWhileGrayedOutAndMarkedWhileHidden) {
  const auto Pin = [](EFI_STRING_ID Prompt, UINT16 Id, UINT16 Offset) {
    return Named(Prompt, Password({.Id = Id, .Offset = Offset}, 8));
  };
  // A password of 8 characters takes 16 bytes, so the hidden one fills bytes 1 to 16, right after
  // Speed, and the grayed one starts at 17. Both conditions hold once question 1, Speed, is 1.
  Publish(Speed() + SuppressIf(EqIdVal(1, 1), Pin(kHiddenPin, 3, 1)) +
          GrayOutIf(EqIdVal(1, 1), Pin(kGrayedPin, 4, 17)));
  OpenDetails();
  // Both passwords change while their questions are still active; choosing Fast afterwards hides
  // one and grays the other. The size includes the terminator.
  for (const UINT16 Id : {3, 4}) {
    const SETUP_CONTROL_RECORD& Question = Driver.Question(Id);
    ASSERT_EQ(SetCachedValue(Question.VariableIndex, GetQuestionVarOffset(Question), sizeof(u"ab"), u"ab"),
              EFI_SUCCESS);
  }
  Setup.Choose("Speed", "Fast");

  rig::PressKey(SCAN_F10);
  Setup.Settle();
  // The brackets are empty on both sides, so the list tells that a password changed but not what
  // it is.
  EXPECT_TRUE(Setup.Shows("Grayed PIN []->[]"));
  EXPECT_TRUE(Setup.Shows("Hidden PIN []->[] (hidden)"));
  rig::Type(u"\r");
  Setup.Settle();
  // The first byte of the hidden password, stored although its question is away.
  EXPECT_EQ(Driver.Data[1], 'a');
}

// A device path with one MAC node, in which the cards differ by the last byte alone: 0x56 reads as
// 52:54:00:12:34:56.
rig::DevicePath Card(UINT8 LastByte) {
  MAC_ADDR_DEVICE_PATH Mac{.MacAddress = {0x52, 0x54, 0x00, 0x12, 0x34, LastByte}, .IfType = 1};
  return rig::DevicePath().Node(Mac);
}

// One driver's form set for each network card and for each VLAN on a card.
TEST(FormSetsOfDevices, EntriesThatWouldReadAlikeShowTheirDevice) {
  const std::vector<std::u16string> Texts = {u"IPv4 Network Configuration", u"Guest Adapter"};
  rig::FormDriver First(Texts, Card(0x56));
  // The same card as the first, so the address cannot tell the two apart and the VLAN number has
  // to be added.
  rig::FormDriver OnVlan(Texts, Card(0x56).Node(VLAN_DEVICE_PATH{.VlanId = 5}));
  rig::FormDriver Second(Texts, Card(0x5A));
  rig::FormDriver Alone(Texts, Card(0x5B));
  for (rig::FormDriver* Driver : {&First, &OnVlan, &Second})
    Driver->PublishPackage(Named(2, Driver->Package(Form(1, Checkbox({.Id = 1})))));
  // String 3 gives this one a title of its own, so its entry stays without an address.
  Alone.PublishPackage(Named(3, Alone.Package(Form(1, Checkbox({.Id = 1})))));

  rig::WholeSetup Setup;
  Setup.Enter();
  Setup.Open({"Advanced"});
  EXPECT_THAT(Setup.Texts(),
              testing::IsSupersetOf({"IPv4 Network Configuration (52:54:00:12:34:56)",
                                     "IPv4 Network Configuration (52:54:00:12:34:56, VLAN 5)",
                                     "IPv4 Network Configuration (52:54:00:12:34:5A)", "Guest Adapter"}));
}

TEST(DeviceNames, AMacAddressInATitleReadsInUpperCase) {
  // Six pairs of hex digits make an address, and a title may hold more than one. Three pairs, or a
  // sixth with a single digit, are left as they are.
  const std::pair<std::u16string, std::u16string> kCases[] = {
      {u"iPXE (52:54:00:ab:cd:ef)", u"iPXE (52:54:00:AB:CD:EF)"},
      {u"aa:bb:cc:dd:ee:ff and 0a:0b:0c:0d:0e:0f", u"AA:BB:CC:DD:EE:FF and 0A:0B:0C:0D:0E:0F"},
      {u"ab:cd:ef at 10:15", u"ab:cd:ef at 10:15"},
      {u"fe:dc:ba:98:76:5", u"fe:dc:ba:98:76:5"},
  };
  for (const auto& [Title, Expected] : kCases)
    EXPECT_EQ(UpperCaseMacAddresses(Title), Expected);
}

// Two cards of one driver: the same form set and stores, told apart only by the path of each card's device.
TEST_F(OtherDrivers, EachCardIsComparedAndSavedWithItsOwnStoreAndItsRowsNameTheCard) {
  // Apply is not on these forms but keeps its place in the list, so that Slow and Fast still have
  // ids 6 and 7.
  const std::vector<std::u16string> Texts = {u"Guest Adapter", u"Details", u"Speed", u"Apply", u"Slow", u"Fast"};
  const EFI_GUID Shared = {0xF0F0CA2D};
  rig::FormDriver First(Texts, Card(0x56), Shared);
  rig::FormDriver Second(Texts, Card(0x57), Shared);
  // The second card has Fast stored and the first Slow. Compared with the wrong card's store, one
  // of them would be listed as changed before anything was edited.
  Second.Data[0] = 1;
  for (rig::FormDriver* Each : {&First, &Second})
    Each->PublishPackage(
        Named(kTitle, Each->Package(Form(1, Named(kDetails, Goto(2))) + Named(kDetails, Form(2, Speed())))));
  Setup.Enter();
  rig::PressKey(SCAN_F10);
  Setup.Settle();
  EXPECT_TRUE(Setup.Shows("You have not made any changes to the BIOS settings."));
  rig::PressKey(SCAN_ESC);

  Setup.Open({"Advanced"});
  Setup.Activate("Guest Adapter (52:54:00:12:34:56)");
  Setup.Activate("Details");
  EXPECT_TRUE(Setup.Shows("Advanced \\ Guest Adapter (52:54:00:12:34:56) \\ Details"));
  const SETUP_CONTROL_RECORD& Speed = Second.Question(1);
  const UINT8 Slow = 0;
  ASSERT_EQ(SetCachedValue(Speed.VariableIndex, GetQuestionVarOffset(Speed), sizeof(Slow), &Slow), EFI_SUCCESS);
  rig::PressKey(SCAN_F10);
  Setup.Settle();
  EXPECT_THAT(Setup.Texts(), testing::Contains("Speed (52:54:00:12:34:57) [Fast]->[Slow]").Times(1));
  EXPECT_THAT(Setup.Texts(), testing::Not(testing::Contains(testing::HasSubstr("34:56) ["))));

  ASSERT_EQ(SaveSetupVariables(), EFI_SUCCESS);
  EXPECT_EQ(Second.Data[0], 0);
  EXPECT_EQ(First.Data[0], 0);
  // The value of the first card would be 0 either way, so the count of writes is what shows that
  // its store was left alone.
  EXPECT_EQ(First.Writes, 0);
}

// As a driver that publishes a form set of its own for each card, with the card in its title.
TEST(FormSetsOfDevices, LikeRowsOfTwoCardsNameTheirCardAndARefusalNamesBothFormSets) {
  rig::FormDriver First({u"Adapter (52:54:00:12:34:56)", u"Speed", u"Slow", u"Fast"}, Card(0x56));
  rig::FormDriver Second({u"Adapter (52:54:00:12:34:57)", u"Speed", u"Slow", u"Fast"}, Card(0x57));
  // These drivers have a shorter list of texts, so Speed is 3, Slow 4 and Fast 5 here.
  const Ifr Options = Named(4, Option(IfrType::Uint8, UINT8{0})) + Named(5, Option(IfrType::Uint8, UINT8{1}));
  for (rig::FormDriver* Each : {&First, &Second})
    Each->PublishPackage(
        Named(2, Each->Package(Form(
                     1, Named(3, Question(IfrOp::OneOf, {.Id = 1}, Raw(UINT8{0}) + Ifr{rig::Bytes(3)}, Options))))));
  rig::WholeSetup Setup;
  Setup.Enter();
  for (rig::FormDriver* Each : {&First, &Second}) {
    const SETUP_CONTROL_RECORD& Speed = Each->Question(1);
    const UINT8 Fast = 1;
    ASSERT_EQ(SetCachedValue(Speed.VariableIndex, GetQuestionVarOffset(Speed), sizeof(Fast), &Fast), EFI_SUCCESS);
    // Both stores refuse, so the message names both titles, which already contain their addresses.
    Each->RouteStatus = EFI_DEVICE_ERROR;
  }
  rig::PressKey(SCAN_F10);
  Setup.Settle();
  EXPECT_THAT(Setup.Texts(), testing::IsSupersetOf({"Speed (52:54:00:12:34:56) [Slow]->[Fast]",
                                                    "Speed (52:54:00:12:34:57) [Slow]->[Fast]"}));
  rig::Type(u"\r");
  Setup.Settle();
  EXPECT_TRUE(Setup.Shows(
      "These could not be saved and are still changed: Adapter (52:54:00:12:34:56), Adapter (52:54:00:12:34:57)."));
  // No other setting was changed, so the sentence about saved changes has to be missing.
  EXPECT_FALSE(Setup.Shows("Your other changes were saved."));
}

}  // namespace
