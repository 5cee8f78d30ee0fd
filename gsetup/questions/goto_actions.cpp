#include "gsetup/questions/goto_actions.h"

#include <optional>

#include "engine/boot/boot_override.h"
#include "gsetup/actions/actions.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/session/boot_attempt.h"
#include "string_ids.h"

namespace {

class GraphicalScreen final : public SpecialControlScreen {
 public:
  void OfferSaveAndReset() override { AskSaveAndReset(); }
  void LendScreen() override { mAttempt.emplace(); }
  void TakeScreenBack() override { mAttempt.reset(); }
  void ReportFailedLaunch() override { MessageBoxIds(STR_WARNING, STR_SHELL_NOT_LAUNCHED); }
  void ReportFailedBoot(UINTN Entry, EFI_STATUS Status) override { ReportFailedBootFromSetup(Entry, Status); }

 private:
  std::optional<BootAttempt> mAttempt;
};

}  // namespace

bool RunGotoAction(SETUP_CONTROL_RECORD& Control) {
  GraphicalScreen Screen;
  return RunSpecialControl(Control, Screen);
}
