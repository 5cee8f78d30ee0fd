/*
 * Opens dialogs through the protocols that drivers use and answers them as a user would. A test
 * hands a call to the fixture, whose timer runs it inside the loop; the test then reads the
 * screen, sends keys or clicks, and checks the answer that the call left in the test's variables.
 * Most tests end by checking that the page is back with its focus. The last also checks that the
 * helper's pointers lead to the data that setup itself edits and saves.
 */
#include "board/setup_forms/setup_forms.h"
#include "form_set_ids.h"
#include "forms/tables/tables.h"
#include "platform/protocols/board_helper.h"
#include "platform/protocols/post_screen.h"
#include "tests/host/actions/setup_fixture.h"
#include "toolkit/core/loop.h"

namespace {

using namespace testing;
namespace forms = board::form_set;

// Calls the protocols as a driver's callback would: from inside the loop that is running.
class Dialogs : public InSetup {
 protected:
  void SetUp() override {
    InSetup::SetUp();
    RegisterPeriodicTimer(10, [](UINT64) {
      // The call is taken out before it runs, since the timer may fire again while its dialog is
      // open and must not start it twice.
      if (const auto Call = std::exchange(gNextCall, nullptr))
        Call();
    });
  }

  // Returns while the dialog may still be open. Whatever Body captures by reference must therefore
  // outlive the dialog, and its results count only once the dialog is answered.
  void Call(std::function<void()> Body) {
    gNextCall = std::move(Body);
    rig::RunFor(std::chrono::milliseconds(20));
    Settle();
  }

  bool IsBackOnThePage() const { return Shows("Firmware Information") && !Focused().empty(); }

  POST_SCREEN_PROTOCOL& Screen() { return *LocateProtocol<POST_SCREEN_PROTOCOL>(); }
  BOARD_HELPER_PROTOCOL& Helper() { return *LocateProtocol<BOARD_HELPER_PROTOCOL>(); }

  // Static, because the timer's callback captures nothing and so cannot reach the fixture.
  static inline std::function<void()> gNextCall;
};

TEST_F(Dialogs, AMessageBoxHasItsTypesButtonsAndGivesTheAnswer) {
  const struct {
    UINT8 Type;
    std::vector<std::string> Texts;
    std::vector<UINT16> Keys;
    UINT8 Choice;
  } kCases[] = {
      {kMessageBoxOk, {"Title", "Text", "Ok"}, {}, 0},
      {kMessageBoxYesNo, {"Title", "Text", "Yes", "No"}, {SCAN_RIGHT}, 1},
      {kMessageBoxYesNo, {"Title", "Text", "Yes", "No"}, {SCAN_F10}, 0},
      {kMessageBoxOkCancel, {"Title", "Text", "Ok", "Cancel"}, {SCAN_ESC}, 1},
  };
  for (const auto& Case : kCases) {
    // 9 is no button's index, so it marks a box that is still unanswered.
    UINT8 Choice = 9;
    Call([&] { Screen().ShowMessageDialog(u"Title", u"Text", Case.Type, &Choice); });
    EXPECT_EQ(Texts(), Case.Texts);
    for (const UINT16 Key : Case.Keys)
      Press(Key);
    // Enter is sent only if the keys have not answered already; otherwise it would go to the page
    // behind.
    if (Choice == 9)
      Type(u"\r");
    EXPECT_EQ(Choice, Case.Choice);
    EXPECT_TRUE(IsBackOnThePage());
  }
}

TEST_F(Dialogs, AMenuShowsWhatCanBeChosenAndAnswersWithTheCallersIndex) {
  // Only entries 1 and 3 are shown: the first is hidden and the third, with text 1, is left out.
  // Answers still count all four, so the second "Auto" is 3.
  POST_MENU_ITEM Items[] = {{.Text = forms::STR_OFF, .Type = POST_MENU_ITEM_TYPE::Hidden},
                            {.Text = forms::STR_AUTO},
                            {.Text = 1},
                            {.Text = forms::STR_AUTO}};
  EFI_STATUS Status = EFI_NOT_READY;
  UINT16 Selection = 9;
  const auto Run = [&](UINT16 Count) {
    Call([&, Count] {
      Status = Screen().ShowMenuDialog(board::SetupFormsHandle(), forms::STR_BOOT, forms::STR_BOOT_HELP, Items, Count,
                                       &Selection);
    });
  };

  Run(4);
  rig::SaveScreenshot("menu");
  EXPECT_THAT(Texts(), ElementsAre("Boot", _, "Auto", "Auto", "Ok", "Cancel"));
  // The Ok button ends this menu without a choice; the later steps choose an entry with Enter.
  Click("Ok");
  EXPECT_EQ(Status, EFI_UNSUPPORTED);

  Run(4);
  // A second menu over the first, as when a screen capture asks for a drive, leaves the first open.
  Run(2);
  Type(u"\r");
  // This is the answer of the upper menu, whose two items leave only entry 1 to choose. The lower
  // one then takes Down from entry 1 to 3, past the one not shown.
  EXPECT_EQ(Selection, 1);
  Press(SCAN_DOWN);
  Type(u"\r");
  EXPECT_EQ(Status, EFI_SUCCESS);
  EXPECT_EQ(Selection, 3);

  // The one item passed is hidden, so there is nothing to choose and a message takes the menu's
  // place.
  Run(1);
  EXPECT_TRUE(Shows("No Valid File Available"));
  Type(u"\r");
  EXPECT_EQ(Status, EFI_UNSUPPORTED);
  EXPECT_TRUE(IsBackOnThePage());
}

TEST_F(Dialogs, AProgressBoxDrawsAtOnceAndReadsNoKeys) {
  // Every check runs inside the call, without going back to the loop in between, so the box must
  // be on the screen by the time each operation returns.
  Call([&] {
    void* Box = nullptr;
    const auto Progress = [&](PROGRESS_OPERATION Operation, UINT64 Percent) {
      return Screen().ShowProgressDialog(Operation, u"Updating", u"Do not turn off.", nullptr, Percent, &Box, nullptr);
    };
    // There is no box to update before Open has made one.
    EXPECT_EQ(Progress(PROGRESS_OPERATION::Update, 1), EFI_UNSUPPORTED);
    rig::QueueKey(SCAN_F11);
    EXPECT_EQ(Progress(PROGRESS_OPERATION::Open, 0), EFI_SUCCESS);
    // The bar's color at a point that 60% covers, taken while the bar is empty. The point at 600
    // lies beyond 60% and must keep this color.
    const UINT32 Empty = rig::Pixel(500, 465);
    EXPECT_EQ(Progress(PROGRESS_OPERATION::Update, 60), EFI_SUCCESS);
    rig::SaveScreenshot("progress");
    EXPECT_THAT(Texts(), ElementsAre("Updating", "Do not turn off.", "Progress: 60%"));
    EXPECT_NE(rig::Pixel(500, 465), Empty);
    EXPECT_EQ(rig::Pixel(600, 465), Empty);
    // The key queued before the box opened must still be there for whoever reads keys next.
    EXPECT_EQ(rig::QueuedKeyCount(), 1);
    Progress(PROGRESS_OPERATION::Close, 0);
  });
  EXPECT_TRUE(IsBackOnThePage());
}

TEST_F(Dialogs, ATextBoxFillsTheBufferOnlyOnOkAndNeverPastItsSize) {
  // The size counts the terminator; the character behind the buffer must survive. The text comes selected, so that
  // what is typed takes its place.
  constexpr CHAR16 kGuard = u'#';
  CHAR16 Memory[5] = {u'a', u'b', 0, 0, kGuard};
  // Cancel comes first, while the buffer still holds "ab". A size of 4 then leaves room for three
  // characters and the terminator, so Ok cuts "cdefg" to "cde".
  for (const auto& [Button, Expected] : {std::pair("Cancel", u"ab"), std::pair("Ok", u"cde")}) {
    Call([&] { Helper().BoardRunTextBox(nullptr, 0, 0, Memory, 4); });
    Type(u"cdefg");
    rig::SaveScreenshot("text_box");
    Click(Button);
    EXPECT_EQ(std::u16string(Memory), Expected);
    EXPECT_EQ(Memory[4], kGuard);
    EXPECT_TRUE(IsBackOnThePage());
  }
}

TEST_F(Dialogs, TheBoardHelperHandsOutTheCachesOwnBuffers) {
  void* Data = nullptr;
  UINTN Size = 0;
  // The name must match as a whole; a beginning of it finds nothing.
  EXPECT_EQ(Helper().BoardFindVariable(u"Setu", &kSetupVariableGuid, &Data, &Size), EFI_NOT_FOUND);
  ASSERT_EQ(Helper().BoardFindVariable(u"Setup", &kSetupVariableGuid, &Data, &Size), EFI_SUCCESS);
  EXPECT_EQ(Size, sizeof(SETUP_VARIABLE));

  BOARD_VARIABLE_TABLES Tables;
  Helper().GetVariableTables(&Tables);
  EXPECT_EQ(Tables.Cache[0].Data, Data);
  EXPECT_EQ(Tables.Cache[0].Size, Size);
  const auto* Base = reinterpret_cast<const UINT8*>(Tables.Variables);
  // The entries of Variables are byte offsets from the start of that same table, not pointers.
  EXPECT_EQ(std::u16string(reinterpret_cast<const SETUP_VARIABLE_RECORD*>(Base + Tables.Variables[8])->Name),
            u"BootOrder");

  // Written straight through the pointer, with no edit on the page, and the save must still store
  // it.
  static_cast<SETUP_VARIABLE*>(Data)->FastBoot = 1;
  RunExitItem("Save Changes");
  EXPECT_EQ(Stored().FastBoot, 1);
  Helper().BoardLoadStdDefaults();
  // Loading defaults changes the buffer in place, so a pointer handed out earlier sees the new
  // value.
  EXPECT_EQ(reinterpret_cast<SETUP_VARIABLE*>(Tables.Cache[0].Data)->FastBoot, 0);

  UINT8 Choice = 9;
  const MESSAGE_BOX_REQUEST Request = {0, forms::STR_BOOT, board::SetupFormsHandle(), forms::STR_AUTO};
  Call([&] { Choice = Helper().BoardShowMessageBox(&Request, kMessageBoxYesNo); });
  EXPECT_THAT(Texts(), ElementsAre("Boot", "Auto", "Yes", "No"));
  Click("No");
  EXPECT_EQ(Choice, 1);
}

}  // namespace
