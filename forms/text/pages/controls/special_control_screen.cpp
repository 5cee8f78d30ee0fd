#include "forms/text/pages/controls/special_control_screen.h"

#include "engine/boot/boot_failure.h"
#include "engine/boot/boot_override.h"
#include "engine/text_screen/text_screen.h"
#include "forms/actions/setup_actions.h"
#include "forms/text/message_box.h"
#include "forms/text_application.h"
#include "platform/protocols/post_screen.h"
#include "string_ids.h"

namespace {

class ConsoleScreen final : public SpecialControlScreen {
 public:
  void OfferSaveAndReset() override {
    const bool Saved = SaveAndReset();
    if (gTextApplication != nullptr)
      gTextApplication->SetExitRequest(Saved);
  }

  void LendScreen() override {
    mSaved = SaveTextScreen();
    ClearConsole(kBrightTextAttribute);
  }

  // What was booted may have changed the console's mode.
  void TakeScreenBack() override {
    SetUpEngineScreenMetrics();
    RestoreTextScreen(std::move(mSaved));
  }

  void ReportFailedLaunch() override { ShowMessageBoxModal({STR_WARNING, STR_SHELL_NOT_LAUNCHED}, kMessageBoxOk); }

  void ReportFailedBoot(UINTN Entry, EFI_STATUS Status) override {
    SavedTextScreen Page = SaveTextScreen();
    ShowFailedBoots(DescribeFailedBootMenuEntry(Entry, Status, TEXT_FOR::Console));
    RestoreTextScreen(std::move(Page));
  }

 private:
  SavedTextScreen mSaved;
};

}  // namespace

bool RunTextModeSpecialControl(SETUP_CONTROL_RECORD& Control) {
  ConsoleScreen Screen;
  return RunSpecialControl(Control, Screen);
}
