// The stored forms of a password, and the password questions that use them.
#include <algorithm>

#include "build_settings.h"
#include "engine/hooks/hooks.h"
#include "engine/password/drive_password.h"
#include "engine/password/password.h"
#include "engine/support/strings.h"
#include "engine/variables/variable_cache.h"
#include "forms/storage/question_value.h"

namespace {

static_assert(kPasswordMultiplier > 0x7F, "a first character could be encoded as 0, which reads as no password");

SecretBuffer PadPassword(std::u16string_view Password, UINTN Size) {
  SecretBuffer Field(Size);
  std::copy_n(Password.begin(), std::min<UINTN>(Password.size(), Field.size() / sizeof(CHAR16)), Field.Text());
  return Field;
}

// Takes the same time wherever the two differ.
bool SameSecret(ByteSpan Stored, const SecretBuffer& Entered) {
  if (Stored.empty() || Stored.size() != Entered.size())
    return false;
  UINT8 Difference = 0;
  for (UINTN Index = 0; Index < Stored.size(); ++Index)
    Difference |= Stored[Index] ^ Entered[Index];
  return Difference == 0;
}

SecretBuffer ReadStoredPassword(const SETUP_CONTROL_RECORD& Control) {
  SecretBuffer Stored(GetQuestionWidth(Control));
  if (Stored.empty() ||
      EFI_ERROR(GetCachedValue(Control.VariableIndex, Control.VariableOffset, Stored.size(), Stored.data())))
    return {};
  return Stored;
}

SecretBuffer ToStoredForm(const SETUP_CONTROL_RECORD& Control, std::u16string_view Password) {
  const UINTN Size = GetQuestionWidth(Control);
  return IsEncodedPasswordQuestion(Control) ? EncodePasswordBuffer(Password, Size) : PadPassword(Password, Size);
}

}  // namespace

void UpcaseString(CHAR16* Text, UINTN Count) {
  std::transform(Text, Text + Count, Text, ToUpperAscii);
}

void EncodePassword(CHAR16* Password, UINTN Size) {
  for (UINTN Index = 0; Index < Size / sizeof(CHAR16); ++Index)
    Password[Index] = ToUpperAscii(Password[Index]) ^ static_cast<CHAR16>((Index + 1) * kPasswordMultiplier);
}

SecretBuffer EncodePasswordBuffer(std::u16string_view Password, UINTN Size) {
  SecretBuffer Field = PadPassword(Password, Size);
  if (Field && !Password.empty())
    RunEncodePasswordHook(Field.Text(), Field.size());
  return Field;
}

bool MatchesSetupPassword(ByteSpan Stored, std::u16string_view Entered) {
  const SecretBuffer Plain = PadPassword(Entered, Stored.size());
  UpcaseString(Plain.Text(), Plain.size() / sizeof(CHAR16));
  return SameSecret(Stored, Plain) || SameSecret(Stored, EncodePasswordBuffer(Entered, Stored.size()));
}

bool IsStringQuestionNonEmpty(const SETUP_CONTROL_RECORD& Control) {
  const SecretBuffer Stored = ReadStoredPassword(Control);
  return Stored.As<CHAR16>() != nullptr && Stored.Text()[0] != CHAR_NULL;
}

bool CheckOldPassword(const SETUP_CONTROL_RECORD& Control, std::u16string_view Entered) {
  const SecretBuffer Stored = ReadStoredPassword(Control);
  if (Control.VariableIndex == kEngineSettingsVariableIndex)
    return MatchesSetupPassword(Stored.Span(), Entered);
  return SameSecret(Stored.Span(), ToStoredForm(Control, Entered));
}

EFI_STATUS StorePassword(const SETUP_CONTROL_RECORD& Control, const CHAR16* Password) {
  if (const EFI_STATUS Status = HandleDrivePasswordQuestion(Control, Password); Status != EFI_UNSUPPORTED)
    return Status;
  // A drive's refusal must not leave its password in the cache.
  if (Control.VariableIndex == kDriveSecurityVariableIndex)
    return EFI_UNSUPPORTED;
  const SecretBuffer Field = ToStoredForm(Control, Password);
  return Field ? SetQuestionBytes(Control, Field.Span()) : EFI_OUT_OF_RESOURCES;
}
