#include "engine/support/variables.h"
#include "gsetup/dialogs/confirm_dialog.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/update_utility.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/setup_variable.h"
#include "string_ids.h"
#include "update/internet/internet_update.h"

namespace {

// The two stored settings that switch the platform's network stack on.
class StackSettings {
 public:
  // A "Setup" that cannot be read cannot be changed either, so it must not stand in the way.
  bool Enabled() const {
    return mStack.Enable == 1 && (!mSetup || mSetup->NetworkRomPolicy == OPTION_ROM_POLICY::Uefi);
  }

  EFI_STATUS Enable() {
    mStack.Enable = 1;
    const EFI_STATUS Status =
        WriteVariable(kNetworkStackVariableName, kNetworkStackVariableGuid, mStackAttributes, mStack);
    if (EFI_ERROR(Status) || !mSetup)
      return Status;
    mSetup->NetworkRomPolicy = OPTION_ROM_POLICY::Uefi;
    return WriteVariable(kSetupVariableName, kSetupVariableGuid, mSetupAttributes, *mSetup);
  }

 private:
  UINT32 mStackAttributes = kStoredBootVariable;
  UINT32 mSetupAttributes = 0;
  NETWORK_STACK_VARIABLE mStack =
      ReadVariable<NETWORK_STACK_VARIABLE>(kNetworkStackVariableName, kNetworkStackVariableGuid, &mStackAttributes)
          .value_or(NETWORK_STACK_VARIABLE{});
  std::optional<SETUP_VARIABLE> mSetup =
      ReadVariable<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid, &mSetupAttributes);
};

}  // namespace

bool EnsureNetworkStackEnabled() {
  StackSettings Settings;
  if (Settings.Enabled())
    return true;

  UINT8 Choice = kChoiceCancel;
  MessageBoxIds(STR_NETWORK_STACK_TITLE, STR_NETWORK_STACK_QUESTION, kMessageBoxYesNo, &Choice);
  if (Choice != kChoiceOk)
    return false;
  if (EFI_ERROR(Settings.Enable())) {
    MessageBoxIds(STR_NETWORK_STACK_TITLE, STR_NETWORK_STACK_NOT_ENABLED);
    return false;
  }
  WriteVariable(kEnterUpdateVariableName, kEnterUpdateVariableGuid, kStoredBootVariable, UINT8{1});
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  return false;
}
