#include "forms/storage/browser_strings.h"

#include <algorithm>

#include "engine/support/hii_strings.h"
#include "engine/support/languages.h"

std::optional<std::u16string> ReadHiiText(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID StringId) {
  const PoolString Text = StringId != 0 && StringId != kInvalidStringId ? GetHiiString(HiiHandle, StringId) : nullptr;
  return Text ? std::optional<std::u16string>(Text.get()) : std::nullopt;
}

UINTN GetHiiStringDisplayWidth(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID StringId) {
  return GetStringCells(ReadHiiText(HiiHandle, StringId).value_or(u""));
}

UINTN GetLongestLineWidth(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID StringId) {
  constexpr std::u16string_view kLineBreak = u"\r\n";
  const std::u16string Text = ReadHiiText(HiiHandle, StringId).value_or(u"");
  UINTN Longest = 0;
  for (std::u16string_view Rest = Text; !Rest.empty();) {
    const std::u16string_view Line = Rest.substr(0, Rest.find(kLineBreak));
    Longest = std::max(Longest, GetStringCells(Line));
    Rest.remove_prefix(std::min(Line.size() + kLineBreak.size(), Rest.size()));
  }
  return Longest;
}

EFI_STRING_ID SetStringAllLanguages(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID StringId, const CHAR16* Text) {
  if (StringId == 0)
    return AddHiiStringAllLanguages(HiiHandle, Text);
  EFI_STRING_ID Result = kInvalidStringId;
  for (const LANGUAGE_ENTRY& Language : gLanguageTable) {
    if (SetHiiString(HiiHandle, StringId, Language.WideCode, Text) != kInvalidStringId)
      Result = StringId;
  }
  return Result;
}

std::u16string_view TextInBuffer(ByteSpan Buffer) {
  const std::u16string_view Text(reinterpret_cast<const CHAR16*>(Buffer.data()), Buffer.size() / sizeof(CHAR16));
  return Text.substr(0, Text.find(u'\0'));
}

std::vector<UINT8> TextToBytes(const std::u16string& Text) {
  const ByteSpan Bytes = BytesOfElements(std::span(Text.c_str(), Text.size() + 1));
  return {Bytes.begin(), Bytes.end()};
}
