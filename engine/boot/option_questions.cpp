#include "engine/boot/option_questions.h"

#include "engine/boot/boot_options.h"
#include "engine/legacy/legacy_groups.h"
#include "engine/legacy/legacy_order.h"
#include "engine/support/hii_strings.h"
#include "engine/support/languages.h"
#include "forms/ifr/opcodes.h"
#include "forms/storage/browser_strings.h"
#include "forms/storage/special_controls.h"
#include "string_ids.h"

namespace {

EFI_STRING_ID OptionNameString(EFI_HII_HANDLE Handle, const BootOptionList& Options, UINTN Position) {
  return Position < Options.size() ? HiiStringWithText(Handle, GetBootOptionName(Options[Position])) : kInvalidStringId;
}

void OfferWithDisabled(SETUP_CONTROL_RECORD& Control, std::vector<QUESTION_OPTION> Choices, UINT16 Placeholder) {
  Choices.push_back({HiiStringWithText(Control.HiiHandle, GetHiiText(STR_DISABLED)), Placeholder});
  ExpandControlOpcode(Control, Choices);
  Control.Help = GetIfrHelpId(Control.Opcode);
}

void BuildOrderOptions(SETUP_CONTROL_RECORD& Control, const BootOptionList& Options, UINT16 Placeholder,
                       UINTN Selected) {
  std::vector<QUESTION_OPTION> Choices;
  for (UINTN Position = 0; Position < Options.size(); ++Position) {
    if (!Options[Position].IsHidden())
      Choices.push_back(
          {OptionNameString(Control.HiiHandle, Options, Position), Options[Position].Number, Position == Selected});
  }
  OfferWithDisabled(Control, std::move(Choices), Placeholder);
}

// In every language, the others than the current one when they are first needed: the copies are made as the setup
// opens, and writing them all took a fifth of building its first page.
EFI_STRING_ID CopyToOwnPackage(EFI_HII_HANDLE Handle, EFI_STRING_ID Id) {
  return HiiStringWithTextLater(gHiiHandle, GetHiiText(Handle, Id), Handle, Id);
}

}  // namespace

void BuildLanguageOptions(SETUP_CONTROL_RECORD& Control) {
  std::vector<QUESTION_OPTION> Choices;
  for (LANGUAGE_ENTRY& Language : gLanguageTable) {
    if (Language.DisplayNameId == 0)
      Language.DisplayNameId = FindBuiltNameString(Language);
    // A name that the package was built with holds its text in every language already.
    if (const EFI_STRING_ID Id = HasBuiltNameString(Language)
                                     ? Language.DisplayNameId
                                     : SetStringAllLanguages(gHiiHandle, Language.DisplayNameId, Language.DisplayName);
        Id != kInvalidStringId)
      Language.DisplayNameId = Id;
    Choices.push_back({Language.DisplayNameId, Choices.size()});
  }
  ExpandControlOpcode(Control, Choices);
  if (Control.HiiHandle == gHiiHandle)
    return;
  const EFI_STRING_ID Prompt = CopyToOwnPackage(Control.HiiHandle, GetIfrPromptId(Control.Opcode));
  const EFI_STRING_ID Help = CopyToOwnPackage(Control.HiiHandle, GetIfrHelpId(Control.Opcode));
  SetControlTexts(Control, Prompt, Help);
  Control.HiiHandle = gHiiHandle;
}

void BuildBootOrderOptions(SETUP_CONTROL_RECORD& Control, UINTN Selected) {
  BuildOrderOptions(Control, gBootOptions, gBootOptionPlaceholder, Selected);
}

void BuildDriverOrderOptions(SETUP_CONTROL_RECORD& Control, UINTN Selected) {
  BuildOrderOptions(Control, gDriverOptions, gDriverOptionPlaceholder, Selected);
}

void BuildLegacyPriorityOptions(SETUP_CONTROL_RECORD& Control, UINTN Selected) {
  if (gSelectedLegacyGroup == nullptr)
    return;
  std::vector<QUESTION_OPTION> Choices;
  for (const LEGACY_GROUP_MEMBER& Member : gSelectedLegacyGroup->Members)
    Choices.push_back({HiiStringWithText(Control.HiiHandle, Member.Name), Member.BbsIndex, Choices.size() == Selected});
  OfferWithDisabled(Control, std::move(Choices), gBootOptionPlaceholder);
  if (Control.Kind == CONTROL_KIND::OneOf)
    Control.VariableOffset += gSelectedLegacyGroup->GroupOffset + LEGACY_GROUP::kHeaderSize;
}

EFI_STRING_ID GetBootOptionNameString(EFI_HII_HANDLE Handle, UINTN Position) {
  return OptionNameString(Handle, gBootOptions, Position);
}

EFI_STRING_ID GetDriverOptionNameString(EFI_HII_HANDLE Handle, UINTN Position) {
  return OptionNameString(Handle, gDriverOptions, Position);
}
