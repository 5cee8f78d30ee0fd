#include "engine/support/strings.h"

namespace {

template <typename To, typename From>
PoolPtr<To> CopyCharacters(std::basic_string_view<From> Text) {
  auto Copy = PoolPtr<To>::Allocate(Text.size() + 1);
  for (UINTN Index = 0; Copy && Index < Text.size(); ++Index)
    Copy[Index] = static_cast<To>(static_cast<std::make_unsigned_t<From>>(Text[Index]));
  return Copy;
}

}  // namespace

void AppendString(CHAR16* Destination, const CHAR16* Source) {
  std::memmove(Destination + StringLength(Destination), Source, (StringLength(Source) + 1) * sizeof(CHAR16));
}

INTN CompareStringsN(const CHAR16* First, const CHAR16* Second, UINTN Count) {
  for (UINTN Index = 0; Index < Count; ++Index) {
    if (First[Index] != Second[Index] || First[Index] == 0)
      return First[Index] - Second[Index];
  }
  return 0;
}

const CHAR16* FindSubstring(const CHAR16* Text, const CHAR16* Pattern) {
  const UINTN Position = TextView(Text).find(Pattern);
  return Position == std::u16string_view::npos ? nullptr : Text + Position;
}

PoolString DuplicateString(const CHAR16* Text) {
  return Text != nullptr ? DuplicateString(TextView(Text)) : nullptr;
}

PoolString DuplicateString(std::u16string_view Text) {
  return CopyCharacters<CHAR16>(Text);
}

AsciiPoolString DuplicateAsciiString(std::string_view Text) {
  return CopyCharacters<CHAR8>(Text);
}

PoolString AsciiToUnicodeAlloc(std::string_view Text) {
  return CopyCharacters<CHAR16>(Text);
}

AsciiPoolString UnicodeToAsciiAlloc(std::u16string_view Text) {
  return CopyCharacters<CHAR8>(Text);
}
