#include "engine/support/languages.h"
#include "engine/text_screen/console_text.h"
#include "engine/text_screen/text_screen.h"
#include "engine/text_screen/text_screen_lock.h"
#include "forms/text/popups/message_box_object.h"
#include "string_ids.h"
#include "tests/host/dialogs/dialog_fixture.h"
#include "tests/host/rig/pool.h"

namespace {

class PostDialogs : public DialogTest {
 protected:
  void SetUp() override { StartOnFilledScreen(); }

  // The texts get the ids 2, 3 and so on.
  static EFI_HII_HANDLE AddStrings(std::vector<std::u16string> Texts) {
    Texts.insert(Texts.begin(), u"English");
    return rig::AddPackageList(rig::PackageList({0x7E57}, {rig::StringPackage("en-US", Texts)}));
  }

  void OpenMenu(std::vector<POST_MENU_ITEM> Items) {
    std::vector<std::u16string> Texts = {u"Pick one", u"First hint\r\nSecond hint"};
    for (int Number = 0; Number < 40; ++Number)
      Texts.push_back(u"Item" + rig::Widen(std::to_string(Number)));
    if (!mStrings)
      mStrings = AddStrings(Texts);
    mItems = std::move(Items);
    Open([this] { return mPostScreen->ShowMenuDialog(mStrings, 2, 3, mItems.data(), mItems.size(), &mSelection); });
  }

  static constexpr EFI_STRING_ID kItem = 4;
  EFI_HII_HANDLE mStrings = nullptr;
  std::vector<POST_MENU_ITEM> mItems;
  UINT16 mSelection = 0;
  UINT8 mChoice = kMessageBoxNoChoice;
};

TEST_F(PostDialogs, YesNoBoxAnswersWithTheButtonAndPutsTheScreenBack) {
  const struct {
    std::vector<EFI_INPUT_KEY> Keys;
    UINT8 Choice;
  } Cases[] = {{{{0, u'\r'}}, 0},
               {{{SCAN_RIGHT}, {SCAN_RIGHT}, {0, u'\r'}}, 1},
               {{{SCAN_RIGHT}, {SCAN_LEFT}, {0, u'x'}, {0, u'\r'}}, 0},
               {{{SCAN_ESC}}, 1}};
  const UINTN Events = rig::OpenEventCount();
  for (const auto& [Keys, Choice] : Cases) {
    Open([&] { return mPostScreen->ShowMessageDialog(u"Disk", u"Erase it?", kMessageBoxYesNo, &mChoice); });
    EXPECT_THAT(rig::ConsoleText(), AllOf(HasSubstr("─ Disk ─"), HasSubstr("│ Erase it? "), HasSubstr(" No ")));
    EXPECT_EQ(Highlighted(), "Yes");
    for (const auto [ScanCode, Character] : Keys)
      rig::PressKey(ScanCode, Character);
    ExpectClosed();
    EXPECT_EQ(mChoice, Choice);
  }
  EXPECT_EQ(rig::OpenEventCount(), Events);
}

// Keys typed before the box, and those that the keyboard hands over within the reading time after it shows, were meant
// for what the screen showed before.
TEST_F(PostDialogs, ABoxTakesNoKeyBeforeItCouldBeRead) {
  rig::QueueKey(SCAN_NULL, u'\r');
  Open([&] { return mPostScreen->ShowMessageDialog(u"Disk", u"Erase it?", kMessageBoxYesNo, &mChoice); });
  for (const auto Late : {100ms, 350ms}) {
    rig::QueueKey(SCAN_NULL, u'\r');
    rig::RunFor(Late);
  }
  ASSERT_FALSE(rig::Finished());
  EXPECT_EQ(rig::QueuedKeyCount(), 0u);

  rig::PressKey(SCAN_RIGHT);
  rig::PressKey(SCAN_NULL, u'\r');
  ExpectClosed();
  EXPECT_EQ(mChoice, 1);
}

TEST_F(PostDialogs, MessageTallerThanTheScreenKeepsItsFrameAndButton) {
  std::u16string Text;
  for (int Line = 0; Line < 100; ++Line)
    Text += std::u16string(60, u'x') + u"\r\n";
  Open([&] { return mPostScreen->ShowMessageDialog(u"Long", Text.c_str(), kMessageBoxOk, nullptr); });
  EXPECT_THAT(rig::ConsoleRow(1), HasSubstr(" Long "));
  EXPECT_THAT(rig::ConsoleText(), HasSubstr("│" + std::string(43, 'x') + "│"));
  EXPECT_EQ(Highlighted(), "Ok");
  rig::Type(u"\r");
  ExpectClosed();
}

TEST_F(PostDialogs, ExtendedBoxHasCustomButtonsAndExitKeys) {
  const EFI_STRING_ID Labels[] = {STR_YES, STR_NO, STR_CANCEL, STR_OK, STR_OK};
  const KEY_RECORD Exit = {{SCAN_F1}};
  KEY_RECORD Key = {};
  const auto Show = [&](UINT8 Type, UINT16 LabelCount, UINT16 KeyCount) {
    Open([&, Type, LabelCount, KeyCount] {
      return mPostScreen->ShowMessageDialogEx(u"T", u"Text", u"F1 to go on", 4, Type, Labels, LabelCount, &Exit,
                                              KeyCount, &mChoice, &Key);
    });
  };

  Show(kMessageBoxCustomButtons, 5, 0);
  ExpectClosed(EFI_UNSUPPORTED);

  Show(kMessageBoxCustomButtons, 3, 0);
  for (int Press = 0; Press < 4; ++Press)
    rig::PressKey(SCAN_RIGHT);
  EXPECT_EQ(Highlighted(), "Cancel");
  rig::Type(u"\r");
  ExpectClosed();
  EXPECT_EQ(mChoice, 2);

  Show(kMessageBoxNoButtons, 0, 1);
  EXPECT_EQ(rig::ConsoleCell(50, 15).Attribute, EFI_WHITE | EFI_BACKGROUND_RED);
  rig::Type(u"a\r");
  EXPECT_THAT(rig::ConsoleText(), HasSubstr("─ F1 to go on ─"));
  rig::PressKey(SCAN_F1);
  ExpectClosed();
  EXPECT_EQ(Key.Key.ScanCode, SCAN_F1);

  Show(kMessageBoxNoButtons, 0, 0);
  rig::Type(u"a");
  ExpectClosed();
}

TEST_F(PostDialogs, InformationBoxClosesOnTimeAndASecondReplacesTheFirst) {
  const UINTN Events = rig::OpenEventCount();
  ASSERT_EQ(mPostScreen->ShowInfoDialog(u"", u"A long first notice", 1, nullptr), EFI_SUCCESS);
  ASSERT_EQ(mPostScreen->ShowInfoDialog(u"", u"Second", 2, nullptr), EFI_SUCCESS);
  rig::RunFor(1990ms);
  EXPECT_THAT(rig::ConsoleText(), AllOf(HasSubstr("Second"), Not(HasSubstr("A long"))));
  rig::RunFor(20ms);
  EXPECT_EQ(rig::ConsoleText(), mBackground);
  EXPECT_EQ(rig::OpenEventCount(), Events);
}

TEST_F(PostDialogs, InformationBoxWaitsForWritersAndLeavesWhatCameLater) {
  mPostScreen->ShowInfoDialog(u"", u"A notice that is wider than the question", 1, nullptr);
  {
    const TextScreenLock Writing;
    rig::RunFor(2s);
    WriteTextAt(0, 15, u"later", kNormalTextAttribute);
    EXPECT_THAT(rig::ConsoleText(), HasSubstr("A notice"));
  }
  Open([&] { return mPostScreen->ShowMessageDialog(u"", u"Question", kMessageBoxOk, nullptr); });
  rig::RunFor(100ms);
  EXPECT_THAT(rig::ConsoleText(), AllOf(HasSubstr("Question"), Not(HasSubstr("notice"))));
  rig::Type(u"\r");
  mBackground.replace(15 * (gTextColumns + 1), 5, "later");
  ExpectClosed();
}

TEST_F(PostDialogs, ProgressBoxShowsItsShareAndPassesKeysOn) {
  void* Box = nullptr;
  KEY_RECORD Key = {};
  const auto Call = [&](PROGRESS_OPERATION Operation, const CHAR16* Text, UINT64 Percent) {
    return mPostScreen->ShowProgressDialog(Operation, u"Copy", Text, u"Esc stops", Percent, &Box, &Key);
  };
  const auto Filled = [] { return std::count(gShadowScreen.Cells, std::end(gShadowScreen.Cells), u'█'); };

  EXPECT_EQ(Call(PROGRESS_OPERATION::Update, nullptr, 0), EFI_UNSUPPORTED);
  ASSERT_EQ(Call(PROGRESS_OPERATION::Open, u"Reading", 0), EFI_SUCCESS);
  EXPECT_THAT(rig::ConsoleText(), AllOf(HasSubstr("Reading"), HasSubstr(" 0% "), HasSubstr("Esc stops")));
  rig::QueueKey(SCAN_ESC);
  Call(PROGRESS_OPERATION::Update, u"Writing", 40);
  EXPECT_THAT(rig::ConsoleText(), AllOf(HasSubstr("Writing"), HasSubstr(" 40% ")));
  EXPECT_EQ(Filled(), 10);
  EXPECT_EQ(Key.Key.ScanCode, SCAN_ESC);
  Call(PROGRESS_OPERATION::Update, nullptr, 250);
  EXPECT_THAT(rig::ConsoleText(), AllOf(HasSubstr("Writing"), HasSubstr(" 100% ")));
  EXPECT_EQ(Filled(), 25);
  Call(PROGRESS_OPERATION::Close, nullptr, 0);
  EXPECT_EQ(rig::ConsoleText(), mBackground);
}

TEST_F(PostDialogs, BoxesAndScreenCopiesThatFindNoRoomAreRefusedAndTheScreenStays) {
  constexpr UINTN kPlentyOfPool = 256 << 20;
  rig::LimitPoolAllocations(std::min(sizeof(MessageBoxObject), sizeof(TEXT_SCREEN_BUFFER)) - 1);
  void* Box = nullptr;
  EXPECT_EQ(mPostScreen->ShowProgressDialog(PROGRESS_OPERATION::Open, u"Copy", u"Reading", u"", 0, &Box, nullptr),
            EFI_UNSUPPORTED);
  EXPECT_EQ(Box, nullptr);
  EXPECT_EQ(mPostScreen->ShowInfoDialog(u"", u"A notice", 1, nullptr), EFI_UNSUPPORTED);
  EXPECT_EQ(SaveTextScreen(), nullptr);
  RestoreTextScreen(nullptr);
  EXPECT_EQ(rig::ConsoleText(), mBackground);

  rig::LimitPoolAllocations(kPlentyOfPool);
  ASSERT_EQ(mPostScreen->ShowInfoDialog(u"", u"A notice", 1, nullptr), EFI_SUCCESS);
  EXPECT_THAT(rig::ConsoleText(), HasSubstr("A notice"));
  rig::RunFor(1s);
  EXPECT_EQ(rig::ConsoleText(), mBackground);
}

TEST_F(PostDialogs, LongMenuScrollsWrapsAndSkipsDisabledItems) {
  std::vector<POST_MENU_ITEM> Items(40);
  for (UINT16 Index = 0; Index < 40; ++Index)
    Items[Index].Text = kItem + Index;
  Items[0].Type = Items[2].Type = Items[39].Type = POST_MENU_ITEM_TYPE::Disabled;
  Items[3].Text = 0;

  gPostPhase = POST_PHASE::QuietBootLogo;
  OpenMenu(Items);
  ExpectClosed(EFI_NOT_READY);

  gPostPhase = POST_PHASE::Waiting;
  OpenMenu(Items);
  EXPECT_THAT(rig::ConsoleText(), AllOf(HasSubstr("Pick one"), HasSubstr("Second hint"), HasSubstr("▼"),
                                        HasSubstr("Item18 "), Not(HasSubstr("Item19"))));
  EXPECT_EQ(Highlighted(), "Item1");
  rig::PressKey(SCAN_DOWN);
  EXPECT_EQ(Highlighted(), "Item4");
  rig::PressKey(SCAN_UP);
  rig::PressKey(SCAN_UP);
  EXPECT_EQ(Highlighted(), "Item38");
  EXPECT_THAT(rig::ConsoleText(), AllOf(HasSubstr("Item20"), Not(HasSubstr("Item19"))));
  rig::Type(u"\r");
  ExpectClosed();
  EXPECT_EQ(mSelection, 38);
}

TEST_F(PostDialogs, MenuTellsItemsApartByIndexAndObeysHotKeysAndCallbacks) {
  OpenMenu({{.Text = 1}, {.Text = kItem, .Type = POST_MENU_ITEM_TYPE::Hidden}});
  ExpectClosed(EFI_UNSUPPORTED);

  OpenMenu({{.Text = 1}, {.Text = kItem}, {.Text = kItem}});
  rig::PressKey(SCAN_DOWN);
  rig::Type(u"\r");
  ExpectClosed();
  EXPECT_EQ(mSelection, 2);

  const auto Disable = [](void* Items, void*, UINT16* Selection, void*) {
    static_cast<std::vector<POST_MENU_ITEM>*>(Items)->at(*Selection).Type = POST_MENU_ITEM_TYPE::Disabled;
  };
  mSelection = 0;
  OpenMenu({{.Text = kItem},
            {.Text = kItem + 1, .HotKey = {0, u'd'}, .Callback = Disable, .UserData = &mItems},
            {.Text = kItem + 2},
            {.HotKey = {SCAN_F10}, .Type = POST_MENU_ITEM_TYPE::ExitKey}});
  rig::Type(u"d");
  rig::PressKey(SCAN_ESC);
  EXPECT_EQ(Highlighted(), "Item2");
  rig::PressKey(SCAN_F10);
  ExpectClosed(EFI_ABORTED);
}

TEST_F(PostDialogs, MultiFieldBoxFiltersMasksAndCommitsOnlyOnEnter) {
  const EFI_HII_HANDLE Strings = AddStrings({u"Network", u"Port", u"Secret"});
  CHAR16 Port[5] = u"80";
  CHAR16 Secret[4] = {u'a', u'b', u'c', u'!'};
  MULTI_FIELD_ITEM Items[] = {{3, 4, FIELD_FILTER::Digits, false, Port}, {4, 3, FIELD_FILTER::Any, true, Secret}};
  const auto Edit = [&] {
    Open([&] { return mPostScreen->ShowMultiFieldEntryDialog(Strings, 2, Items, 2, nullptr); });
    rig::Type(u"x!812\t\bZ");
    EXPECT_THAT(rig::ConsoleText(), AllOf(HasSubstr("  Port [8081]"), HasSubstr("Secret [***]")));
  };

  Edit();
  rig::PressKey(SCAN_ESC);
  ExpectClosed(EFI_ABORTED);
  EXPECT_EQ(rig::ToUtf8(Port), "80");
  EXPECT_EQ(Secret[2], u'c');

  Edit();
  rig::Type(u"\r");
  ExpectClosed();
  EXPECT_EQ(rig::ToUtf8(Port), "8081");
  EXPECT_EQ(rig::ToUtf8(Secret), "abZ");

  Items[0].MaxLength = 99;
  Open([&] { return mPostScreen->ShowMultiFieldEntryDialog(Strings, 2, Items, 2, nullptr); });
  ExpectClosed(EFI_UNSUPPORTED);
}

TEST_F(PostDialogs, TextsThatTheFontLacksFallBackToEnglish) {
  const EFI_HII_HANDLE Strings =
      rig::AddPackageList(rig::PackageList({0x7E57}, {rig::StringPackage("en-US", {u"Password", u"Size"}),
                                                      rig::StringPackage("ru-RU", {u"Пароль", u"Größe"})}));
  SetCurrentLanguage("ru-RU");
  EXPECT_EQ(rig::ToUtf8(GetConsoleText(Strings, 1)), "Пароль");

  static const auto GetGlyph = gHiiFont->GetGlyph;
  gHiiFont->GetGlyph = [](auto* Font, CHAR16 Character, auto... Others) {
    return Character > 0xFF ? EFI_WARN_UNKNOWN_GLYPH : GetGlyph(Font, Character, Others...);
  };
  EXPECT_EQ(rig::ToUtf8(GetConsoleText(Strings, 1)), "Password");
  EXPECT_EQ(rig::ToUtf8(GetConsoleText(Strings, 2)), "Größe");
  EXPECT_EQ(rig::ToUtf8(ToConsoleText(u"Да!")), "\?\?!");
}

}  // namespace
