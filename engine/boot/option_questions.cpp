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

// A package list never gives a string back, so each text is added to it only once. With From, each language gets
// its text of string FromId there, also where an earlier string of the same English text came from elsewhere.
EFI_STRING_ID StringWithText(EFI_HII_HANDLE Handle, const std::u16string& Text, EFI_HII_HANDLE From = nullptr,
                             EFI_STRING_ID FromId = 0) {
  struct ADDED_STRING {
    EFI_HII_HANDLE Handle;
    std::u16string Text;
    EFI_STRING_ID Id;
    // Where its other languages were taken from.
    EFI_HII_HANDLE From;
    EFI_STRING_ID FromId;
  };
  static std::vector<ADDED_STRING> Added;

  // The database is asked too, since a removed package list may have passed its handle on.
  for (ADDED_STRING& String : Added) {
    if (String.Handle != Handle || String.Text != Text || GetHiiText(Handle, String.Id) != Text)
      continue;
    if (From && (String.From != From || String.FromId != FromId)) {
      for (const LANGUAGE_ENTRY& Language : gLanguageTable) {
        const PoolString Translation = GetHiiString(From, FromId, Language.WideCode);
        SetHiiString(Handle, String.Id, Language.WideCode, Translation ? Translation.get() : Text.c_str());
      }
      String.From = From;
      String.FromId = FromId;
    }
    return String.Id;
  }
  const EFI_STRING_ID Id = AddHiiStringAllLanguages(Handle, Text.c_str(), From, FromId);
  if (Id != kInvalidStringId)
    Added.push_back({Handle, Text, Id, From, FromId});
  return Id;
}

EFI_STRING_ID OptionNameString(EFI_HII_HANDLE Handle, const BootOptionList& Options, UINTN Position) {
  return Position < Options.size() ? StringWithText(Handle, GetBootOptionName(Options[Position])) : kInvalidStringId;
}

void OfferWithDisabled(SETUP_CONTROL_RECORD& Control, std::vector<QUESTION_OPTION> Choices, UINT16 Placeholder) {
  Choices.push_back({StringWithText(Control.HiiHandle, GetHiiText(STR_DISABLED)), Placeholder});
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

// In every language.
EFI_STRING_ID CopyToOwnPackage(EFI_HII_HANDLE Handle, EFI_STRING_ID Id) {
  return StringWithText(gHiiHandle, GetHiiText(Handle, Id), Handle, Id);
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
    Choices.push_back({StringWithText(Control.HiiHandle, Member.Name), Member.BbsIndex, Choices.size() == Selected});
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
