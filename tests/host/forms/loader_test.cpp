/*
 * Checks how form sets enter, change and leave the setup tables, with the board's own built-in
 * pages beside those parsed from drivers. Most tests publish forms, load them through OpenSetup
 * and then compare page records, controls and question values. Once setup runs, a published or
 * withdrawn form set is only queued, and ProcessPackageNotifications has to run before the tables
 * show it. The tests share the global tables and the cached count of dynamic pages, and several
 * hold pointers to records across a change to show that the records stay in place.
 */
#include <sstream>

#include "board/setup_forms/setup_forms.h"
#include "engine/support/hii_strings.h"
#include "engine/variables/variable_index.h"
#include "forms/browser/form_browser.h"
#include "forms/loader/package_changes.h"
#include "forms/loader/page_rules.h"
#include "forms/parser/form_set_source.h"
#include "forms/storage/special_controls.h"
#include "forms/tables/setup_data.h"
#include "forms/tables/setup_data_format.h"
#include "tests/host/forms/forms_fixture.h"

namespace {

class Loader : public FormsTest {
 protected:
  // The tests never expect 99, so a read that leaves Count alone cannot pass for a real count, not
  // even for 0.
  static UINT64 DynamicPageCount() {
    UINT64 Count = 99;
    GetCachedValue(kDynamicPageCountVariableIndex, 0, sizeof(Count), &Count);
    return Count;
  }

  // One line for each page and control of the board's form set.
  static std::vector<std::string> DescribeBoardPages() {
    // Text makes two loads comparable after the first one's records have been replaced. Opcode
    // pointers are left out and a variable is given by name, so neither addresses nor variable
    // indices matter. Page ids do matter: ParentPage and TargetPage are compared as numbers. The
    // condition's result and the current value are part of the line as well.
    std::vector<std::string> Lines;
    const auto Add = [&](const auto&... Fields) {
      std::ostringstream Line;
      ((Line << testing::PrintToString(Fields) << ' '), ...);
      Lines.push_back(Line.str());
    };
    for (const SETUP_PAGE_RECORD* Page : gPageTable) {
      if (Page->HiiHandle != board::SetupFormsHandle())
        continue;
      Add(Page->PageId, Page->FormId, Page->Title, Page->ParentPage, Page->Flags);
      for (const SETUP_CONTROL_RECORD* Control : Page->Controls)
        Add(Page->FormId, UINT16(Control->Kind), Control->Flags, Control->QuestionId, Control->Prompt, Control->Help,
            Control->SecondIdentity, rig::ToUtf8(gVariableTable[Control->VariableIndex].Name), Control->VariableOffset,
            Control->TargetPage, Control->StandardDefault, Control->ManufacturingDefault,
            GetConditionVariable(*Control), int(EvaluateControlCondition(*Control)), GetQuestionBytes(*Control));
    }
    return Lines;
  }

  // Works on a copy of the exported opcodes and then replaces the package list under the same
  // handle, so the board's forms must have been published by StartSetupForms first. The new list
  // holds just the forms package.
  static void UpdateBoardForms(const std::function<void(Bytes&)>& Change) {
    const FORM_SET_SOURCE Source = *ExportFormSet(board::SetupFormsHandle());
    Bytes Opcodes(Source.Code.Bytes().begin(), Source.Code.Bytes().end());
    Change(Opcodes);
    const Bytes List = rig::PackageList({}, {rig::Package(EFI_HII_PACKAGE_FORMS, Opcodes)});
    gHiiDatabase->UpdatePackageList(gHiiDatabase, Source.HiiHandle,
                                    reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(List.data()));
  }

  // Only the parser gives a form set of the setup data an entry in the root page without an opcode.
  static bool BoardFormsWereCompiled() { return gPageTable.front()->Controls.back()->Opcode == nullptr; }
};

// The build's form compiler and the browser's parser are independent readings of the same forms.
TEST_F(Loader, BuiltInAndCompiledPagesOfTheBoardAgree) {
  ASSERT_EQ(board::StartSetupForms(), EFI_SUCCESS);
  OpenSetup();
  ASSERT_FALSE(BoardFormsWereCompiled());
  const std::vector<std::string> BuiltIn = DescribeBoardPages();
  // Without this, two empty descriptions would agree and prove nothing.
  ASSERT_GT(BuiltIn.size(), 100);

  // The last two bytes are the END that closes the form set. A bare two-byte image opcode before
  // it adds nothing that the description shows but changes the length, so the forms no longer
  // match the built-in ones and have to be parsed.
  UpdateBoardForms([](Bytes& Opcodes) { Opcodes.insert(Opcodes.end() - 2, {UINT8(IfrOp::Image), 2}); });
  OpenSetup();
  ASSERT_TRUE(BoardFormsWereCompiled());
  EXPECT_THAT(DescribeBoardPages(), testing::ContainerEq(BuiltIn));
  // Parsing the board's forms must not turn them into dynamic pages, which are counted for other
  // drivers' form sets.
  EXPECT_EQ(DynamicPageCount(), 0);
}

TEST_F(Loader, OtherFormsOfTheSameLengthAreNotMistakenForTheBuiltInOnes) {
  board::StartSetupForms();
  UpdateBoardForms([](Bytes& Opcodes) {
    // Byte 1 of an opcode holds its length in the low seven bits and the scope flag in the top
    // one: 0x98 means 24 bytes with a scope. Stores thus points just behind the form set opcode.
    // The rotation moves the first opcode there to the place before the final END, so the length
    // stays the same and only a comparison of the contents can tell the two apart.
    const auto Stores = Opcodes.begin() + (Opcodes[1] & 0x7F);
    std::rotate(Stores, Stores + (Stores[1] & 0x7F), Opcodes.end() - 2);
  });
  OpenSetup();
  EXPECT_TRUE(BoardFormsWereCompiled());
}

TEST_F(Loader, AbsentBuiltInPagesKeepTheirPlaces) {
  // The table already holds the built-in pages here, although this test never publishes the
  // board's forms. Those pages keep their ids, so the driver's page gets the next one, and freeing
  // the dynamic pages brings the table back to this size.
  const UINTN BuiltInPages = gPageTable.size();
  Open(Form(1, Text()));
  EXPECT_EQ(Driver.Page().PageId, BuiltInPages);
  EXPECT_EQ(gPageTable[1]->FormId, 10001);
  EXPECT_EQ(GetPageControlRecord(1, 0), nullptr);
  FreeDynamicPages();
  EXPECT_EQ(gPageTable.size(), BuiltInPages);
}

TEST_F(Loader, DamagedSetupDataIsRefused) {
  const Bytes Whole = rig::ReadGeneratedFile("setup_data.bin");
  for (UINTN Field = offsetof(SETUP_DATA_HEADER, ScreenStringsOffset); Field < sizeof(SETUP_DATA_HEADER); Field += 4) {
    Bytes Damaged = Whole;
    // The fields are four bytes each with the lowest byte first, so this sets the top byte and
    // makes the value at least 0x7F000000, far beyond the end of the data. One field is damaged
    // per round, and the loop starts from the whole data again each time.
    Damaged[Field + 3] = 0x7F;
    SetSetupData(Damaged);
    EXPECT_EQ(DecodeSetupDataHeader(), EFI_VOLUME_CORRUPTED) << Field;
    EXPECT_THAT(gPageTable, IsEmpty());
  }
}

TEST(SetupData, IsTheTaggedSectionOfTheDriversOwnFile) {
  const Bytes Whole = rig::ReadGeneratedFile("setup_data.bin");
  // Two sections that must be passed over: one is tagged with another GUID, and the other has
  // three bytes where a GUID alone takes sixteen. The search has to give back whatever it read of
  // them, which the pool count shows. Both stay in the file when the right section is added behind
  // them.
  rig::AddFreeformSection(rig::kOwnFirmwareFile, EFI_GUID{0x5EC}, Bytes(40, 7));
  rig::AddFirmwareSection(rig::kOwnFirmwareFile, EFI_SECTION_FREEFORM_SUBTYPE_GUID, Bytes(3, 1));
  const UINTN PoolBefore = rig::PoolBytesInUse();
  EXPECT_EQ(LoadSetupData(gImageHandle), EFI_NOT_FOUND);
  EXPECT_EQ(DecodeSetupDataHeader(), EFI_NOT_READY);
  EXPECT_EQ(rig::PoolBytesInUse(), PoolBefore);

  rig::AddFreeformSection(rig::kOwnFirmwareFile, kSetupDataGuid, Whole);
  ASSERT_EQ(LoadSetupData(gImageHandle), EFI_SUCCESS);
  ASSERT_EQ(DecodeSetupDataHeader(), EFI_SUCCESS);
  EXPECT_FALSE(GetBuiltinTables().Pages.empty());
}

TEST_F(Loader, CopiesOfASpecialControlAreIndependent) {
  board::StartSetupForms();
  OpenSetup();
  std::optional<SETUP_CONTROL_RECORD> Original;
  ForEachControl([&](const SETUP_CONTROL_RECORD& Control) {
    const SPECIAL_CONTROL_RECORD* Special = nullptr;
    if (GetConditionVariable(Control, &Special) == kRepeatedControl && Special->Action == SPECIAL_ACTION::BootOptions &&
        Control.Kind == CONTROL_KIND::OneOf)
      Original = Control;
  });
  ASSERT_TRUE(Original);
  // Copying the record also copies its pointers, so each of the three changes below has to give
  // the copy data of its own. Otherwise the compare value 3 would show up in the original, which
  // must still say kRepeatedControl.
  SETUP_CONTROL_RECORD Copy = *Original;
  SetConditionCompareValue(Copy, 3);
  SetControlTexts(Copy, 70, 71);
  ExpandControlOpcode(Copy, std::array{QUESTION_OPTION{5, 0x1234}, QUESTION_OPTION{6, 0xFFFF, true}});

  EXPECT_EQ(GetConditionVariable(Copy), 3);
  EXPECT_EQ(GetConditionVariable(*Original), kRepeatedControl);
  EXPECT_EQ(ResolveConditionQuestion(Copy).VariableIndex, kBootOptionCountVariableIndex);
  EXPECT_EQ(IfrAs<EFI_IFR_STATEMENT>(Copy.Opcode)->Prompt, 70);
  EXPECT_THAT(GetOptionList(Copy).Options,
              ElementsAre(testing::FieldsAre(5, 0x1234, false), testing::FieldsAre(6, 0xFFFF, true)));
}

// As a driver's list of devices does when one goes: the rows keep their question ids, not their meaning.
TEST_F(Loader, AnUpdatedFormSetsQuestionsWithoutAStoreShowWhatItsDriverHolds) {
  const auto Row = [](UINT16 Id) { return Checkbox({.Id = Id, .Store = 0, .Flags = EFI_IFR_FLAG_CALLBACK}); };
  const auto Unlisted = [] { return Numeric({.Id = 9, .Store = 0}, 1, Default(IfrType::Uint8, UINT8{4})); };
  Open(Form(1, Row(1) + Row(2) + Row(3) + Unlisted()));
  Set(1, 1);
  Set(9, 7);
  // Set after Open, so it answers just the Retrieve that follows the update. Question 1 gets no
  // value from it, and its callback still reports success.
  Driver.OnCallback = [](const rig::FormDriver::CALL& Call, EFI_IFR_TYPE_VALUE& Value) {
    if (Call.Action == EFI_BROWSER_ACTION_RETRIEVE && Call.QuestionId == 2)
      Value.b = true;
    return EFI_SUCCESS;
  };
  Driver.Publish(Form(1, Row(1) + Row(2) + Unlisted()));
  ProcessPackageNotifications();
  // Row 1 loses the 1 that was set before the update, row 2 shows the driver's true, and question
  // 9, which has no callback, returns from 7 to its default 4.
  EXPECT_THAT((std::array{ValueOf(1), ValueOf(2), ValueOf(9)}), ElementsAre(0, 1, 4));
}

TEST_F(Loader, AFormSetComesChangesAndGoesWhileSetupRuns) {
  rig::FormDriver Steady;
  Steady.Publish(Form(1, Text()));
  OpenSetup();
  gDynamicParentPage = 4;
  const Ifr Stored = Numeric({.Id = 1}, 1, Default(IfrType::Uint8, UINT8{2}));
  const Ifr Unstored = Numeric({.Id = 2, .Store = 0}, 1, Default(IfrType::Uint8, UINT8{3}));
  // The driver's storage holds 8 while the form's default is 2, so the value read below shows that
  // storage wins and the default is merely recorded.
  Driver.Data[0] = 8;
  Driver.Publish(Form(1, Stored + Unstored) + Form(2, Text()));
  EXPECT_EQ(FindPageByForm(Driver.Guid, 1), nullptr) << "only queued";
  ProcessPackageNotifications();
  const SETUP_PAGE_RECORD* Top = &Driver.Page(1);
  const SETUP_PAGE_RECORD* Second = &Driver.Page(2);
  EXPECT_EQ(Top->ParentPage, 4);
  // Form sets are counted, not pages: Steady has one page and Driver two, which makes 2. The count
  // is therefore still 2 after form 3 replaces form 2.
  EXPECT_EQ(DynamicPageCount(), 2);
  EXPECT_EQ(ValueOf(1), 8);
  EXPECT_EQ(ValueOf(2), 3);
  EXPECT_EQ(gStdDefaults[Driver.Question(1).VariableIndex][0], 2);

  Set(1, 10);
  Set(2, 11);
  Driver.Publish(Form(1, Text()));
  // Published before the queue is processed, so it supersedes the forms of the line above. The
  // questions come in another order and form 2 is gone, yet the page of form 1 must keep its
  // record, because others may hold its address.
  Driver.Publish(Form(1, Numeric({.Id = 3, .Store = 0}) + Unstored + Stored + Goto(3)) + Form(3, Text()));
  ProcessPackageNotifications();
  EXPECT_EQ(&Driver.Page(1), Top);
  EXPECT_EQ(Second->HiiHandle, nullptr);
  EXPECT_EQ(Top->Controls.back()->TargetPage, Driver.Page(3).PageId);
  EXPECT_EQ(DynamicPageCount(), 2);
  EXPECT_THAT((std::array{ValueOf(1), ValueOf(2), ValueOf(3)}), ElementsAre(10, 3, 0)) << "no store kept the 11";

  // The record has to stay readable after its form set goes. Its opcode pointer is cleared, since
  // the package it pointed into no longer exists.
  const SETUP_CONTROL_RECORD* Held = &Driver.Question(1);
  const UINTN Variables = gVariableTable.size();
  Driver.Withdraw();
  ProcessPackageNotifications();
  EXPECT_TRUE(Top->IsPlaceholder());
  EXPECT_EQ(Held->Opcode, nullptr);
  EXPECT_EQ(DynamicPageCount(), 1);

  Driver.Publish(Form(1, Stored + Unstored));
  ProcessPackageNotifications();
  EXPECT_EQ(&Driver.Page(1), Top);
  EXPECT_EQ(gVariableTable.size(), Variables);
  // The 10 was never saved and went with the form set, so question 1 reads the driver's 8 again.
  // The returning form set also takes its former page and variables, or the tables would grow each
  // time a driver reconnects.
  EXPECT_THAT((std::array{ValueOf(1), ValueOf(2)}), ElementsAre(8, 3));
}

TEST_F(Loader, FormSetsThatWereNeverCountedDoNotLowerTheCount) {
  rig::FormDriver Health;
  rig::FormDriver Passing;
  Health.PublishPackage(FormSet(kDriverHealthFormSetGuid, Form(1, Text()), kDriverHealthFormSetGuid));
  Open(Form(1, Text()));
  EXPECT_NE(FindPageByFormSetGuid(kDriverHealthFormSetGuid), nullptr);
  Health.Withdraw();
  // Comes and goes while both changes are still queued, so it never added to the count. If its
  // removal or that of Health were subtracted, the count would fall below the 1 that stands for
  // Driver.
  Passing.Publish(Form(1, Text()));
  Passing.Withdraw();
  ProcessPackageNotifications();
  EXPECT_EQ(DynamicPageCount(), 1);
  EXPECT_EQ(FindPageByFormSetGuid(Passing.Guid), nullptr);
}

TEST_F(Loader, ChangesWaitWhileADriverIsBeingCalled) {
  Open(Form(1, Numeric({.Id = 1, .Flags = EFI_IFR_FLAG_CALLBACK})));
  Driver.OnCallback = [&](auto&, auto&) {
    Driver.Publish(Form(1, Text()));
    // RunQuestionCallback is still working with the control here, so this call has to leave the
    // change in the queue. The numeric is therefore still there after the callback, and the next
    // call outside it brings the text.
    ProcessPackageNotifications();
    return EFI_SUCCESS;
  };
  RunQuestionCallback(Driver.Question(1), EngineAction::Changing);
  EXPECT_EQ(Driver.Page().Controls.front()->Kind, CONTROL_KIND::Numeric);
  ProcessPackageNotifications();
  EXPECT_EQ(Driver.Page().Controls.front()->Kind, CONTROL_KIND::Text);
}

TEST_F(Loader, ForSendFormOnlyTheCallersFormSetsLoadAndOnlyTheWantedOneShows) {
  rig::FormDriver Helper;
  rig::FormDriver Bystander;
  for (rig::FormDriver* Each : {&Driver, &Helper, &Bystander})
    Each->Publish(Form(1, Text()));
  // Helper is on the list but has another GUID, so it loads with its page hidden. Bystander is not
  // on the list and does not load at all.
  gSendFormHandles = {Helper.Handle, Driver.Handle};
  gSendFormGuid = Driver.Guid;
  OpenSetup();
  EXPECT_EQ(Driver.Page().Flags, 0);
  EXPECT_EQ(Helper.Page().Flags, kPageHidden);
  EXPECT_EQ(FindPageByFormSetGuid(Bystander.Guid), nullptr);
}

}  // namespace
