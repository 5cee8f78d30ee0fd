#include "forms/storage/options.h"

#include "engine/support/hii_strings.h"
#include "forms/expression/conditions.h"
#include "forms/ifr/opcodes.h"
#include "string_ids.h"

QUESTION_OPTIONS GetOptionList(const SETUP_CONTROL_RECORD& Control) {
  if (Control.Opcode && Control.Opcode->OpCode == IfrOp::Checkbox)
    return {gHiiHandle, {{.Text = STR_DISABLED, .Value = 0}, {.Text = STR_ENABLED, .Value = 1}}};

  QUESTION_OPTIONS List{.HiiHandle = Control.HiiHandle};
  for (const EFI_IFR_OP_HEADER* Opcode : IfrScope(Control.Opcode)) {
    if (Opcode->OpCode != IfrOp::OneOfOption ||
        EvaluateConditionAt(Control, Control.Opcode, Opcode) == CONDITION_STATE::Suppressed)
      continue;
    const auto* Option = IfrAs<EFI_IFR_ONE_OF_OPTION>(Opcode);
    List.Options.push_back({Option->Option, GetOptionValue(Opcode), (Option->Flags & EFI_IFR_OPTION_DEFAULT) != 0});
  }
  return List;
}

UINTN GetFirstOptionWidth(const SETUP_CONTROL_RECORD& Control) {
  // Suppressed options count too: the width of a question's storage cannot depend on a condition.
  const EFI_IFR_OP_HEADER* Option = IfrScope(Control.Opcode).Find(IfrOp::OneOfOption);
  return Option ? GetOptionWidth(Option) : 1;
}
