#include "engine/text_screen/colour_codes.h"

#include <algorithm>
#include <string>

#include "engine/support/strings.h"
#include "platform/uefi/console.h"

namespace {

constexpr std::u16string_view kIntroducer = u"\x1B[";
constexpr std::u16string_view kSpelledIntroducer = u"\\x1b[";
constexpr UINTN kMaxSequenceLength = 11;

constexpr UINT8 kFirstForegroundCode = 30;
constexpr UINT8 kFirstBackgroundCode = 40;
constexpr UINT8 kColoursInAnsiOrder[] = {EFI_BLACK, EFI_RED,     EFI_GREEN, EFI_BROWN,
                                         EFI_BLUE,  EFI_MAGENTA, EFI_CYAN,  EFI_LIGHTGRAY};

UINT8 ColourOfCode(UINT8 Code, UINT8 FirstCode) {
  const auto Index = static_cast<UINT8>(Code - FirstCode);
  return Index < std::size(kColoursInAnsiOrder) ? kColoursInAnsiOrder[Index] : EFI_BLACK;
}

}  // namespace

UINT8 COLOUR_SEQUENCE::ApplyTo(UINT8 Attribute) const {
  if (Background)
    Attribute = (Attribute & 0x0F) | ColourOfCode(*Background, kFirstBackgroundCode) << 4;
  if (Foreground)
    Attribute = (Attribute & 0xF0) | ColourOfCode(*Foreground, kFirstForegroundCode);
  if (Intensity)
    Attribute = (Attribute & ~EFI_BRIGHT) | (*Intensity == 1 ? EFI_BRIGHT : 0);
  return Attribute;
}

std::optional<COLOUR_SEQUENCE> ParseColourEscape(std::u16string_view Text) {
  if (!Text.starts_with(kIntroducer))
    return std::nullopt;
  COLOUR_SEQUENCE Sequence;
  std::optional<UINT8>* const Fields[] = {&Sequence.Intensity, &Sequence.Foreground, &Sequence.Background};
  UINTN Field = 0;
  for (UINTN Index = kIntroducer.size(); Index < std::min(Text.size(), kMaxSequenceLength); ++Index) {
    if (Text[Index] == u'm') {
      Sequence.Length = Index + 1;
      return Sequence;
    }
    if (IsDecimalDigit(Text[Index]))
      *Fields[Field] = static_cast<UINT8>(Fields[Field]->value_or(0) * 10 + (Text[Index] - u'0'));
    else if (Text[Index] != u';' || ++Field == std::size(Fields))
      break;
  }
  return std::nullopt;
}

std::u16string_view GetLastColourSequence(std::u16string_view Text) {
  std::u16string_view Last;
  for (; !Text.empty(); Text.remove_prefix(1)) {
    if (const std::optional<COLOUR_SEQUENCE> Sequence = ParseColourEscape(Text))
      Last = Text.substr(0, Sequence->Length);
  }
  return Last;
}

PoolString StripColourCodes(const CHAR16* Text) {
  if (Text == nullptr)
    return nullptr;
  std::u16string_view Rest = Text;
  PoolString Plain = PoolString::Allocate(Rest.size() + 1);
  for (UINTN Length = 0; Plain && !Rest.empty(); Rest.remove_prefix(1)) {
    const bool Introduced = Rest.starts_with(kIntroducer) || Rest.starts_with(kSpelledIntroducer);
    if (const UINTN End = Introduced ? Rest.find(u'm') : std::u16string_view::npos; End != std::u16string_view::npos)
      Rest.remove_prefix(End);
    else
      Plain[Length++] = Rest.front();
  }
  return Plain;
}
