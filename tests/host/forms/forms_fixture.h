// One driver, the browser, and a post screen that only notes its messages.
#pragma once

#include <gmock/gmock.h>

#include "engine/variables/defaults.h"
#include "engine/variables/variable_cache.h"
#include "forms/browser/callbacks.h"
#include "forms/expression/conditions.h"
#include "forms/loader/form_sets.h"
#include "forms/storage/question_value.h"
#include "forms/tables/tables.h"
#include "platform/protocols/post_screen.h"
#include "tests/host/rig/firmware.h"
#include "tests/host/rig/form_driver.h"

using namespace rig::ifr;
using rig::Bytes;
using testing::ElementsAre;
using testing::IsEmpty;

// A derived test either calls Open with the driver's forms or publishes by itself and then calls
// OpenSetup. The constructor has to start the browser before that, and it installs mPostScreen by
// address, so the dialogs work only while the test object lives.
class FormsTest : public testing::Test {
 protected:
  explicit FormsTest(std::vector<std::u16string> Texts = {}) : Driver(std::move(Texts)) {
    Messages.clear();
    rig::StartFormsBrowser();
    mPostScreen.ShowMessageDialog = [](const CHAR16* Title, const CHAR16* Text, UINT8, UINT8*) {
      Messages.push_back(rig::ToUtf8(Title) + ": " + rig::ToUtf8(Text));
      return EFI_SUCCESS;
    };
    mPostScreen.ShowInfoDialog = [](const CHAR16* Title, const CHAR16* Text, UINT64, EFI_EVENT*) {
      Messages.push_back(rig::ToUtf8(Title) + ": " + rig::ToUtf8(Text));
      return EFI_SUCCESS;
    };
    rig::Install(&mPostScreen);
  }

  // What the graphical setup does when it opens.
  static void OpenSetup() {
    // The callbacks for opening need the loaded pages, and Retrieve comes after the defaults and
    // the cache so that a driver's answer replaces the values they gave. A failed ASSERT leaves
    // this function, not the test that called it.
    ASSERT_EQ(LoadFormSets(), EFI_SUCCESS);
    RunCallbacksForAllPages(EngineAction::FormOpen);
    ASSERT_EQ(LoadDefaultsAndCache(), EFI_SUCCESS);
    RunCallbacksForAllPages(EngineAction::Retrieve);
  }

  void Open(const Ifr& Forms) {
    Driver.Publish(Forms);
    OpenSetup();
  }

  // A question that gives no number reads as 0xDEAD, so a comparison fails with a recognisable
  // value instead of ending the test program.
  UINT64 ValueOf(UINT16 QuestionId) const { return GetQuestionNumber(Driver.Question(QuestionId)).value_or(0xDEAD); }
  void Set(UINT16 QuestionId, UINT64 Value) const {
    ASSERT_EQ(SetQuestionNumber(Driver.Question(QuestionId), Value), EFI_SUCCESS);
  }

  // Static because the dialog lambdas capture nothing, as plain function pointers require. It
  // therefore outlives a test, and the constructor empties it.
  static inline std::vector<std::string> Messages;
  rig::FormDriver Driver;

 private:
  POST_SCREEN_PROTOCOL mPostScreen = {};
};
