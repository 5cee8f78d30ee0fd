#include "engine/hooks/default_handlers.h"

#include "engine/dialogs/prompt_box.h"
#include "engine/engine_state.h"
#include "engine/input/keys.h"
#include "engine/password/password.h"
#include "engine/post/post_screen_override.h"
#include "engine/support/variables.h"
#include "engine/text_screen/console_text.h"
#include "engine/text_screen/post_text.h"
#include "engine/text_screen/text_output.h"
#include "forms/actions/setup_actions.h"
#include "string_ids.h"

namespace {

constexpr UINT64 kPasswordTries = 3;
constexpr UINTN kPostWindowLastRow = 24;
constexpr UINTN kPostWindowColumns = 80;

// The refusal is put in a box with no line to type into, so that nobody takes it for another try. Keys are still
// taken, so that the keyboard driver sees the reset combination.
[[noreturn]] void HaltUntilReset() {
  const UINTN Width = MeasureText(GetConsoleText(STR_SYSTEM_HALTED));
  ShowTextMessageLine(Width, STR_SYSTEM_HALTED, ShowTextMessageBox(STR_INVALID_PASSWORD, Width), false);
  for (KEY_RECORD Ignored;; ReadKeyRecord(Ignored))
    WaitForKeyPress();
}

void DemandPassword(PASSWORD_PROMPT Prompt) {
  UINT64 Tries = kPasswordTries;
  const POST_SCREEN_OVERRIDE_PROTOCOL* Override = LocatePostScreenOverride();
  gAccessLevel = Override != nullptr ? Override->PromptPassword(Prompt, &Tries, 0) : PromptPasswordText(Tries);
  if (gAccessLevel == ACCESS_LEVEL::None)
    HaltUntilReset();
}

}  // namespace

bool IsPostPasswordDue() {
  return gAccessLevel == ACCESS_LEVEL::None && GetPasswordState().User;
}

bool CheckPostPassword() {
  if (!IsPostPasswordDue())
    return false;
  DemandPassword(PASSWORD_PROMPT::PowerOn);
  return true;
}

void CheckSetupPassword() {
  if (gAccessLevel != ACCESS_LEVEL::None)
    return;
  if (GetPasswordState().Administrator)
    DemandPassword(PASSWORD_PROMPT::Setup);
  else
    SetAccessLevel(ACCESS_LEVEL::Administrator);
}

void StartEngineDefaults() {
  gPostWindowLeft = gPostWindowTop = gPostTextRow = gPostTextColumn = 0;
  gPostWindowBottom = kPostWindowLastRow;
  gPostWindowRight = kPostWindowColumns;
  ReadOsIndications();
}

EFI_STATUS ReadOsIndications() {
  constexpr const CHAR16* kName = u"OsIndications";
  if (const EFI_STATUS Status = WriteVariable(u"OsIndicationsSupported", EFI_GLOBAL_VARIABLE, kVolatileRuntimeVariable,
                                              EFI_OS_INDICATIONS_BOOT_TO_FW_UI);
      EFI_ERROR(Status))
    return Status;

  UINT32 Attributes = 0;
  const std::optional<UINT64> Requests = ReadVariable<UINT64>(kName, EFI_GLOBAL_VARIABLE, &Attributes);
  if (!Requests)
    return WriteVariable(kName, EFI_GLOBAL_VARIABLE, kStoredRuntimeVariable, UINT64{0});
  if ((*Requests & EFI_OS_INDICATIONS_BOOT_TO_FW_UI) == 0)
    return EFI_SUCCESS;
  WriteStoredBootFlow(BOOT_FLOW::FirmwareUi);
  return WriteVariable(kName, EFI_GLOBAL_VARIABLE, Attributes, *Requests & ~EFI_OS_INDICATIONS_BOOT_TO_FW_UI);
}

void LoadDefaultsAction(const VariableCache& Defaults, const MESSAGE_RECORD* Confirmation) {
  LoadDefaultValues(Defaults, Confirmation);
}
