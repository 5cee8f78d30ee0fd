// The text-mode application under a loop of the test's own.
#pragma once

#include <gmock/gmock.h>

#include "engine/text_screen/text_screen.h"
#include "engine/variables/defaults.h"
#include "engine/variables/variable_cache.h"
#include "forms/browser/callbacks.h"
#include "forms/loader/form_sets.h"
#include "forms/text/pages/application_object.h"
#include "tests/host/rig/firmware.h"

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

// Runs the text application in the rig's own thread of control, so that a test can alternate
// between giving input and reading the screen. LoadForms prepares the global form data that the
// application draws from, and Run has to come before the helpers that look at the focus, because
// they read mApplication.
class TextPagesTest : public testing::Test {
 protected:
  // ASSERT_EQ returns from the function on failure, which is why this is void and why nothing
  // after it works on form sets that did not load.
  static void LoadForms() {
    ASSERT_EQ(LoadFormSets(), EFI_SUCCESS);
    RunCallbacksForAllPages(EngineAction::FormOpen);
    LoadSetupDefaults();
    RebuildVariableCache(&gStdDefaults);
    SetUpEngineScreenMetrics();
  }

  void Run(std::span<const HOT_KEY_ENTRY> HotKeys = {}) {
    mApplication.emplace(HotKeys);
    rig::Start([this] {
      for (; !mApplication->IsExitRequested(); mSource.ClearAction()) {
        // Drawing comes before input, so the screen is already filled when Run's 10 ms are over.
        mApplication->Draw();
        FlushTextScreenBuffer();
        if (const ACTION* Action = mSource.GetAction())
          mApplication->HandleAction(*Action);
        // The exchange empties mClick, so one click is handled once and not again on the next
        // pass.
        if (const std::optional<MOUSE_ACTION_RECORD> Click = std::exchange(mClick, {}))
          mApplication->HandleAction({.Kind = ACTION_KIND::Click, .Click = *Click});
      }
    });
    rig::RunFor(10ms);
  }

  void TearDown() override {
    // A test that never called Run has no loop to end.
    if (!mApplication)
      return;
    mApplication->SetExitRequest(true);
    rig::RunFor(100ms);
    EXPECT_TRUE(rig::Finished()) << Screen();
  }

  static std::string Screen() { return rig::ConsoleText(); }

  // The first row that has the text.
  static UINT32 RowOf(const std::string& Text) {
    // If no row has the text the result is gTextRows, one past the last row.
    UINT32 Row = 0;
    while (Row < gTextRows && rig::ConsoleRow(Row).find(Text) == std::string::npos)
      ++Row;
    return Row;
  }

  void Click(UINT32 Column, UINT32 Row, MOUSE_EVENT Event = MOUSE_EVENT::LeftClick) {
    // The record takes the row first, the parameters the column. The loop picks it up while the
    // rig's time runs.
    mClick = {Row, Column, Event};
    rig::RunFor(110ms);
  }

  const PageControl* FocusedControl() const { return mApplication->CurrentPage()->MainFrame().FocusedControl(); }
  // The console row of the focused control.
  std::string Focused() const { return FocusedControl() ? rig::ConsoleRow(FocusedControl()->Rect().Row) : ""; }

  void FocusRow(const std::string& Text) {
    // Fifty presses at most, so a text that is missing ends in a failed assertion with the screen
    // attached and not in an endless search. A row that has the focus already costs no key.
    for (int Step = 0; Step < 50 && Focused().find(Text) == std::string::npos; ++Step)
      rig::PressKey(SCAN_DOWN);
    ASSERT_THAT(Focused(), HasSubstr(Text)) << Screen();
  }

  std::optional<ApplicationObject> mApplication;

 private:
  ActionObject mSource;
  std::optional<MOUSE_ACTION_RECORD> mClick;
};
