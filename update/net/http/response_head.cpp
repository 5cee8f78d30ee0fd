#include "update/net/http/response_head.h"

#include <algorithm>

#include "engine/support/strings.h"
#include "update/net/http/text.h"

namespace {

constexpr std::string_view kVersion10 = "HTTP/1.0";

bool SameAsciiText(std::string_view Left, std::string_view Right) {
  return std::equal(Left.begin(), Left.end(), Right.begin(), Right.end(),
                    [](CHAR8 A, CHAR8 B) { return ToUpperAscii(A) == ToUpperAscii(B); });
}

std::string_view Trimmed(std::string_view Text) {
  const UINTN Start = Text.find_first_not_of(" \t");
  if (Start == Text.npos)
    return {};
  return Text.substr(Start, Text.find_last_not_of(" \t\r") + 1 - Start);
}

// Whether a comma-separated list holds the token.
bool ListHas(std::string_view List, std::string_view Token) {
  while (!List.empty()) {
    const UINTN Comma = std::min(List.find(','), List.size());
    if (SameAsciiText(Trimmed(List.substr(0, Comma)), Token))
      return true;
    List.remove_prefix(std::min(Comma + 1, List.size()));
  }
  return false;
}

void ReadStatusLine(std::string_view Line, RESPONSE_HEAD& Head) {
  if (!Line.starts_with("HTTP/"))
    return;
  // An HTTP/1.0 server keeps the connection only when it says so.
  Head.ServerCloses = Line.starts_with(kVersion10);
  Line.remove_prefix(std::min(Line.find(' '), Line.size()));
  Head.Status = TakeDecimal(Line);
}

void ReadField(std::string_view Name, std::string_view Value, RESPONSE_HEAD& Head) {
  if (SameAsciiText(Name, "Content-Length")) {
    std::string_view Digits = Value;
    const UINT64 Length = TakeDecimal(Digits);
    const bool Conflicts = Head.ContentLength && *Head.ContentLength != Length;
    Head.Readable = Head.Readable && !Value.empty() && Digits.empty() && !Conflicts;
    Head.ContentLength = Length;
  } else if (SameAsciiText(Name, "Transfer-Encoding")) {
    Head.Chunked = SameAsciiText(Value, "chunked");
    Head.Readable = Head.Readable && (Head.Chunked || SameAsciiText(Value, "identity"));
  } else if (SameAsciiText(Name, "Content-Encoding")) {
    if (SameAsciiText(Value, "gzip") || SameAsciiText(Value, "x-gzip"))
      Head.Coding = CONTENT_CODING::Gzip;
    else if (SameAsciiText(Value, "deflate"))
      Head.Coding = CONTENT_CODING::Deflate;
    else
      Head.Readable = Head.Readable && (Value.empty() || SameAsciiText(Value, "identity"));
  } else if (SameAsciiText(Name, "Connection")) {
    if (ListHas(Value, "close"))
      Head.ServerCloses = true;
    else if (ListHas(Value, "keep-alive"))
      Head.ServerCloses = false;
  }
}

}  // namespace

RESPONSE_HEAD ParseResponseHead(std::string_view Text) {
  RESPONSE_HEAD Head;
  for (bool First = true; !Text.empty(); First = false) {
    const UINTN End = std::min(Text.find('\n'), Text.size());
    const std::string_view Line = Text.substr(0, End);
    Text.remove_prefix(std::min(End + 1, Text.size()));
    if (First) {
      ReadStatusLine(Line, Head);
      continue;
    }
    const UINTN Colon = Line.find(':');
    if (Colon != Line.npos)
      ReadField(Trimmed(Line.substr(0, Colon)), Trimmed(Line.substr(Colon + 1)), Head);
  }
  if (Head.Chunked)
    Head.ContentLength.reset();
  return Head;
}
