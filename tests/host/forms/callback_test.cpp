#include "engine/engine_state.h"
#include "engine/hooks/hooks.h"
#include "engine/support/events.h"
#include "engine/support/hii_strings.h"
#include "engine/support/var_store_access.h"
#include "forms/browser/form_browser.h"
#include "forms/storage/browser_strings.h"
#include "tests/host/forms/forms_fixture.h"

namespace {

using CALL = rig::FormDriver::CALL;

class Callbacks : public FormsTest {
 protected:
  static constexpr QUESTION kAsked = {.Id = 1, .Offset = 2, .Flags = EFI_IFR_FLAG_CALLBACK};

  EFI_STATUS Edit(ByteSpan Value) {
    Driver.Calls.clear();
    SaveCallbackOldValue(&Driver.Question(1));
    SetQuestionBytes(Driver.Question(1), Value);
    return RunQuestionCallback(Driver.Question(1), EngineAction::Changing);
  }

  // Runs `Body` as the driver would, inside a callback.
  void AsDriver(std::function<void()> Body) {
    Driver.OnCallback = [&](const CALL&, auto&) { return Body(), EFI_UNSUPPORTED; };
    ASSERT_EQ(RunQuestionCallback(Driver.Question(1), EngineAction::Retrieve), EFI_UNSUPPORTED);
  }

  static std::string ReadBrowserStore(const EFI_GUID* Guid = nullptr) {
    UINTN Size = 0;
    if (gFormBrowser.BrowserCallback(&gFormBrowser, &Size, nullptr, true, Guid, u"Data") != EFI_BUFFER_TOO_SMALL)
      return "refused";
    std::vector<CHAR16> Text(Size / sizeof(CHAR16));
    EXPECT_EQ(gFormBrowser.BrowserCallback(&gFormBrowser, &Size, Text.data(), true, Guid, u"Data"), EFI_SUCCESS);
    return rig::ToUtf8(Text.data());
  }

  EFI_STATUS WriteBrowserStore(std::u16string Text) {
    UINTN Size = 0;
    return gFormBrowser.BrowserCallback(&gFormBrowser, &Size, Text.data(), false, &Driver.Guid, u"Data");
  }
};

TEST_F(Callbacks, TheDriverSeesOpeningAndBothHalvesOfAChange) {
  Driver.Data[2] = 7;
  Open(Form(1, Numeric(kAsked, 2) + Numeric({.Id = 2})));
  EXPECT_THAT(Driver.Calls, ElementsAre(CALL{3, 1, IfrType::Undefined, 0}, CALL{2, 1, IfrType::Uint16, 7}));

  std::vector<std::string> Seen;
  Driver.OnCallback = [&](const CALL& Call, EFI_IFR_TYPE_VALUE& Value) {
    Seen.push_back(ReadBrowserStore());
    Value.u16 = Call.Value + 1;
    return EFI_SUCCESS;
  };
  EXPECT_EQ(Edit(Bytes{0x34, 0x12}), EFI_SUCCESS);
  EXPECT_THAT(Driver.Calls, ElementsAre(CALL{0, 1, IfrType::Uint16, 0x1234}, CALL{1, 1, IfrType::Uint16, 0x1235}));
  const std::string Start = "OFFSET=0&WIDTH=40&VALUE=" + std::string(120, '0');
  EXPECT_THAT(Seen, ElementsAre(Start + "00070000", Start + "12350000"));
  EXPECT_EQ(ValueOf(1), 0x1235);

  RunCallbacksForAllPages(EngineAction::FormOpen);
  EXPECT_EQ(ValueOf(1), 0x1235);
}

TEST_F(Callbacks, TheAnswerToChangingDecidesTheEdit) {
  Open(Form(1, Numeric(kAsked)));
  const struct {
    EFI_STATUS Answer, Result;
    UINT64 Value;
    UINTN Calls;
  } Cases[] = {{EFI_UNSUPPORTED, EFI_SUCCESS, 9, 2},
               {EFI_ACCESS_DENIED, EFI_ACCESS_DENIED, 3, 1},
               {EFI_NOT_FOUND, EFI_NOT_FOUND, 9, 1}};
  for (const auto& Case : Cases) {
    Set(1, 3);
    Driver.OnCallback = [&](auto&, auto&) { return Case.Answer; };
    EXPECT_EQ(Edit(Bytes{9}), Case.Result);
    EXPECT_EQ(ValueOf(1), Case.Value);
    EXPECT_EQ(Driver.Calls.size(), Case.Calls);
  }
}

TEST_F(Callbacks, ALongOrderedListReachesTheDriverWhole) {
  Open(Form(1, Question(IfrOp::OrderedList, kAsked, {{10, 0}}, Option(IfrType::Uint32, UINT32{1}))));
  Driver.OnCallback = [](const CALL& Call, EFI_IFR_TYPE_VALUE& Value) {
    reinterpret_cast<UINT8*>(&Value)[39] += Call.Action == EFI_BROWSER_ACTION_CHANGING;
    return EFI_SUCCESS;
  };
  Edit(Bytes(40, 6));
  EXPECT_EQ(GetQuestionBytes(Driver.Question(1)).back(), 7);
}

TEST_F(Callbacks, APasswordIsEncodedOnceAndLeavesNoTrace) {
  Open(Form(1, Password(kAsked, 8)));
  RegisterEncodedPasswordQuestion(Driver.Guid, 1, true);
  std::u16string Received;
  Driver.OnCallback = [&](const CALL&, EFI_IFR_TYPE_VALUE& Value) {
    Received = *rig::HiiString(Driver.Handle, Value.string);
    return EFI_SUCCESS;
  };
  SaveCallbackOldString(Driver.Question(1), u"SECRET");
  EXPECT_EQ(RunQuestionCallback(Driver.Question(1), EngineAction::Changing), EFI_SUCCESS);
  EXPECT_EQ(Received, u"SECRET");
  EXPECT_EQ(rig::HiiString(Driver.Handle, Driver.Calls.back().Value), u"");

  CHAR16 Encoded[8] = u"SECRET";
  RunEncodePasswordHook(Encoded, sizeof(Encoded));
  RunCallbacksForAllPages(EngineAction::Retrieve);
  Edit(GetQuestionBytes(Driver.Question(1)));
  EXPECT_THAT(GetQuestionBytes(Driver.Question(1)),
              testing::ElementsAreArray(BytesOf(Encoded).begin(), BytesOf(Encoded).end()));
}

TEST_F(Callbacks, AStringQuestionsCallsShareAStringUntilTheDriverRewritesIt) {
  Open(Form(1, String(kAsked, 8)));
  std::vector<EFI_STRING_ID> Given;
  Driver.OnCallback = [&](const CALL&, EFI_IFR_TYPE_VALUE& Value) {
    Given.push_back(Value.string);
    return EFI_UNSUPPORTED;
  };
  RunQuestionCallback(Driver.Question(1), EngineAction::Retrieve);
  RunQuestionCallback(Driver.Question(1), EngineAction::Retrieve);
  ASSERT_EQ(Given.size(), 2u);
  EXPECT_EQ(Given[0], Given[1]);
  EXPECT_EQ(rig::HiiString(Driver.Handle, Given[0]), u"");

  SetHiiString(Driver.Handle, Given[0], u"en-US", u"mine");
  RunQuestionCallback(Driver.Question(1), EngineAction::Retrieve);
  EXPECT_NE(Given.back(), Given[0]);
  EXPECT_EQ(rig::HiiString(Driver.Handle, Given.back()), u"");
  EXPECT_EQ(rig::HiiString(Driver.Handle, Given[0]), u"mine");
}

TEST_F(Callbacks, BrowserCallbackStoresEveryBlockWhereItBelongs) {
  Driver.Data[0] = 0xAA;
  Open(Form(1, Numeric(kAsked) + Numeric({.Id = 2}, 8)));
  EXPECT_EQ(ReadBrowserStore(), "refused") << "outside a callback";
  AsDriver([&] {
    EXPECT_EQ(WriteBrowserStore(u"GUID=00&NAME=0000&PATH=00&OFFSET=1&WIDTH=2&VALUE=beef&OFFSET=0007&WIDTH=1&VALUE=5"),
              EFI_SUCCESS);
    EXPECT_EQ(WriteBrowserStore(u"OFFSET=4&WIDTH=1&VALUE=11&OFFSET=3f&WIDTH=2&VALUE=0"), EFI_INVALID_PARAMETER);
    EXPECT_EQ(WriteBrowserStore(u"Name=1"), EFI_NOT_FOUND);
  });
  EXPECT_EQ(ValueOf(2), 0x05000000'00BEEFAA);

  rig::Install(&gFormBrowser);
  AsDriver([&] { EXPECT_EQ(SetBrowserVarStoreData(Bytes(Driver.kStoreSize, 1), Driver.Guid, u"Data"), EFI_SUCCESS); });
  EXPECT_EQ(ValueOf(2), 0x01010101'01010101);
}

TEST_F(Callbacks, WhileTheFormsOpenADriverIsAnsweredFromTheBrowsersCopyOfItsStore) {
  Driver.Data[0] = 0x77;
  // The store's first two bytes, which come last, as the value is written from its last byte.
  const auto FirstBytes = [&] { return ReadBrowserStore(&Driver.Guid).substr(24 + 124); };
  std::vector<std::string> Seen;
  Driver.OnCallback = [&](const CALL& Call, auto&) {
    if (Call.Action == EFI_BROWSER_ACTION_FORM_OPEN) {
      Seen.push_back(FirstBytes());
      Driver.Data[0] = 0x55;  // as if the driver stored the variable itself
      Seen.push_back(FirstBytes());
      EXPECT_EQ(WriteBrowserStore(u"OFFSET=1&WIDTH=1&VALUE=66"), EFI_SUCCESS);
      Seen.push_back(FirstBytes());
    }
    return EFI_UNSUPPORTED;
  };
  ASSERT_EQ(RebuildVariableCache(), EFI_SUCCESS);  // as the driver's start does, before any form set is loaded
  Open(Form(1, Numeric(kAsked, 2) + Numeric({.Id = 2})));
  EXPECT_THAT(Seen, ElementsAre("0077", "0077", "6677"));
  EXPECT_EQ(ValueOf(2), 0x55) << "setup starts with the stored values, read afresh";
}

TEST_F(Callbacks, AQuestionWithoutAStoreStandsForItsFormSetsFirst) {
  Driver.Data[0] = 0x77;
  Open(Form(1, Question(IfrOp::Action, {.Id = 1, .Store = 0, .Flags = EFI_IFR_FLAG_CALLBACK})));
  AsDriver([&] { EXPECT_THAT(ReadBrowserStore(), testing::EndsWith("77")); });
}

TEST_F(Callbacks, OfTwoStoresWithOneNameTheCalledDriverGetsItsOwn) {
  Driver.Data[0] = 0x77;
  Driver.Publish(Form(1, Numeric(kAsked)));
  rig::FormDriver Twin;
  Twin.PublishPackage(FormSet(Twin.Guid, VarStore(Driver.Guid, "Data", 4) + Form(1, Numeric({.Id = 1}))));
  OpenSetup();
  AsDriver([&] { EXPECT_THAT(ReadBrowserStore(&Driver.Guid), testing::EndsWith("77")); });
}

TEST_F(Callbacks, ARefreshEventReadsTheQuestionAgainUntilTheFormsAreFreed) {
  const EFI_GUID Group = {0x5EF};
  Open(Form(1, Numeric(kAsked, 1, Op(IfrOp::RefreshId, Raw(Group)))));
  Driver.Calls.clear();
  Driver.Data[2] = 8;
  SignalEventGroup(Group);
  EXPECT_EQ(ValueOf(1), 8);
  FreeDynamicPages();
  SignalEventGroup(Group);
  EXPECT_THAT(Driver.Calls, ElementsAre(CALL{0, 1, IfrType::Uint8, 8}, CALL{1, 1, IfrType::Uint8, 8}));
}

TEST_F(Callbacks, ARefreshedQuestionTakesItsOwnBytesOutOfWhateverTheDriverAnswers) {
  const EFI_GUID Group = {0x5EF};
  Open(Form(1, Numeric(kAsked, 2, Op(IfrOp::RefreshId, Raw(Group)))));
  const struct {
    std::u16string Answer;
    UINT64 Value;
  } kCases[] = {
      {u"&OFFSET=0&WIDTH=4&VALUE=0b0a0908", 0x0B0A},
      {u"&OFFSET=0&WIDTH=4&VALUE=0a0908", 0x000A},  // leading zeros left out
      {u"&OFFSET=1&WIDTH=2&VALUE=0c07&OFFSET=3&WIDTH=1&VALUE=0d", 0x0D0C},
      {u"&OFFSET=0&WIDTH=4&VALUE=0908", 0},
      {u"&OFFSET=3&WIDTH=4&VALUE=e", 0x0E00},
  };
  for (const auto& Case : kCases) {
    Driver.FixedAnswer = Case.Answer;
    SignalEventGroup(Group);
    EXPECT_EQ(ValueOf(1), Case.Value) << rig::ToUtf8(Case.Answer);
  }
}

TEST_F(Callbacks, SendFormRefusesWhatItCannotShow) {
  const auto Send = [](EFI_HII_HANDLE* Handles) {
    return gFormBrowser.SendForm(&gFormBrowser, Handles, 1, nullptr, 0, nullptr, nullptr);
  };
  EXPECT_EQ(Send(nullptr), EFI_INVALID_PARAMETER);
  Driver.PublishPackage(Text());
  EXPECT_EQ(Send(&Driver.Handle), EFI_NOT_FOUND);
  gInSetup = true;
  EXPECT_EQ(Send(&Driver.Handle), EFI_UNSUPPORTED);
  EXPECT_THAT(Messages, ElementsAre(testing::StartsWith("SendForm Unsupported")));
}

}  // namespace
