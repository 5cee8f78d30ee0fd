#include "update/net/http/update_index.h"

#include <algorithm>
#include <optional>

#include "update/net/debug.h"
#include "update/net/http/text.h"

namespace {

constexpr std::string_view kVersionTag = "<version>";
constexpr std::string_view kDateTag = "<release-date>";
constexpr std::string_view kPathTag = "<path>";

constexpr UINT64 kVersionOfEmptyIndex = 315;
constexpr UINT64 kFirstYear = 2000;

// Moves the text on past the tag, and returns the rest of that line.
std::optional<std::string_view> TakeValue(std::string_view& Text, std::string_view Tag) {
  const UINTN Position = Text.find(Tag);
  if (Position == Text.npos) {
    NetDebug(u"can't find %a\n", Tag.data());
    return std::nullopt;
  }
  Text.remove_prefix(Position + Tag.size());
  const std::string_view Line = Text.substr(0, Text.find('\n'));
  return Line.substr(0, Line.find_last_not_of(" \t\r") + 1);
}

void GetReleaseDate(std::string_view Value, IDX_DATA& Record) {
  const auto TakeField = [&] {
    const UINT64 Field = TakeDecimal(Value);
    Value.remove_prefix(Value.find('/') + 1);
    return Field;
  };
  Record.Day = static_cast<UINT8>(TakeField());
  Record.Month = static_cast<UINT8>(TakeField());
  const UINT64 Year = TakeField();
  Record.Year = static_cast<UINT8>(Year - kFirstYear);
  NetDebug(u"Day=%d    Month=%d    Year=%d\n", Record.Day, Record.Month, Year);
}

void SplitRomPath(std::string_view Path, CHAR8 Separator, IDX_DATA& Record) {
  const auto Split = Path.begin() + Path.rfind(Separator);
  Record.ROMPath.assign(Path.begin(), Split);
  Record.Name.assign(Split + 1, Path.end());
}

bool GetPath(std::string_view Value, IDX_DATA& Record) {
  const CHAR8 Separator = Value.find('\\') != Value.npos ? '\\' : '/';
  const UINTN Start = Value.find(Separator);
  if (Start == Value.npos) {
    NetDebug(u"GetPath: can't find symbol\n");
    return false;
  }
  const std::string_view Path = Value.substr(Start);
  // Two separators open a host's name, as in a URL. The file is fetched over the connection to the update server, so
  // a file on another host cannot be offered.
  const bool NamesHost = Path.substr(1).starts_with(Separator) || Value.substr(0, Start).find("//") != Value.npos;
  if (Path.size() > kLongestDownloadPath || Path.ends_with(Separator) || NamesHost || !IsSafeInRequest(Path))
    return false;
  SplitRomPath(Path, Separator, Record);
  NetDebug(u"Rom path is %s\nRom name is %s\n", Record.ROMPath, Record.Name);
  return true;
}

void AddRecord(UPDATE_INDEX& Index, const IDX_DATA& Record) {
  Index.Records[Index.Count++] = Record;
  IDX_DATA& Summary = Index.Records[0];
  if (Record.Version <= Summary.Version)
    return;
  Summary.Version = Record.Version;
  Summary.Name = Record.Name;
  Summary.ROMPath = Record.ROMPath;
  NetDebug(u"Now version is :%04d\n", Summary.Version);
}

}  // namespace

UPDATE_INDEX AnalyzeIdx(std::string_view Text) {
  NetDebug(u"==============================================\nAnalyzeIdx\n");
  UPDATE_INDEX Index;
  Index.Records[0].Version = kVersionOfEmptyIndex;
  for (UINTN Entries = 0; Entries < Index.Records.size(); ++Entries) {
    auto Version = TakeValue(Text, kVersionTag);
    if (!Version)
      break;
    ++Index.Listed;
    // An incomplete entry must not borrow the next one's lines.
    std::string_view Entry = Text.substr(0, Text.find(kVersionTag));
    const auto Date = TakeValue(Entry, kDateTag);
    const auto Path = Date ? TakeValue(Entry, kPathTag) : std::nullopt;
    IDX_DATA Record{.Version = TakeDecimal(*Version)};
    NetDebug(u"Version=%04d\n", Record.Version);
    if (!Path) {
      Index.NewestRefused = std::max(Index.NewestRefused, Record.Version);
      break;
    }
    GetReleaseDate(*Date, Record);
    if (GetPath(*Path, Record))
      AddRecord(Index, Record);
    else
      Index.NewestRefused = std::max(Index.NewestRefused, Record.Version);
  }
  return Index;
}
