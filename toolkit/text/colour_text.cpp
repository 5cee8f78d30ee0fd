#include "toolkit/text/colour_text.h"

#include <iterator>
#include <optional>

namespace {

constexpr std::u16string_view kLeads[] = {u"\x1b[", u"\\x1b["};
constexpr size_t kLongestSequence = 8;  // after the lead, with its 'm'

constexpr size_t kFirstColourCode = 30;
constexpr raster::Argb gTextColourCodes[] = {
    0xFF000000, 0xFFFF0037, 0xFF178918, 0xFFFFF100, 0xFF5BEBE5, 0xFFF421CC, 0xFF08E0E0, 0xFF9E9E9E,
    0xFF101010, 0xFF1010FF, 0xFF10FF10, 0xFF10FFFF, 0xFFFF1010, 0xFFFF10F0, 0xFFFFFF10, 0xFFFFFFFF,
};

// Takes a whole sequence off the front of Text, and gives what stood between its lead and its 'm'.
std::optional<std::u16string_view> TakeSequence(std::u16string_view& Text) {
  for (const std::u16string_view Lead : kLeads) {
    if (!Text.starts_with(Lead))
      continue;
    const std::u16string_view Ahead = Text.substr(Lead.size(), kLongestSequence);
    if (const size_t End = Ahead.find(u'm'); End != Ahead.npos) {
      Text.remove_prefix(Lead.size() + End + 1);
      return Ahead.substr(0, End);
    }
  }
  return std::nullopt;
}

// The code counts only once a second ';' has closed it.
std::optional<raster::Argb> ColourOf(std::u16string_view Numbers) {
  uint8_t Number = 0;
  int Separators = 0;
  for (const char16_t Character : Numbers) {
    if (Character >= u'0' && Character <= u'9') {
      Number = static_cast<uint8_t>(Number * 10 + (Character - u'0'));
    } else if (Character == u';' && ++Separators == 1) {
      Number = 0;
    } else if (Character == u';') {
      const size_t Row = Number - kFirstColourCode;
      return gTextColourCodes[Row < std::size(gTextColourCodes) ? Row : 0];
    }
  }
  return std::nullopt;
}

}  // namespace

COLOURED_TEXT ParseColouredText(std::u16string_view Source) {
  COLOURED_TEXT Result;
  Result.Characters.reserve(Source.size());
  while (!Source.empty()) {
    if (const auto Numbers = TakeSequence(Source); !Numbers) {
      Result.Characters.push_back(Source.front());
      Source.remove_prefix(1);
    } else if (const auto Colour = ColourOf(*Numbers)) {
      Result.Changes.push_back({Result.Characters.size(), *Colour});
    }
  }
  return Result;
}
