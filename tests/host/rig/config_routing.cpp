// Configuration routing: a request goes to the driver whose device path it names.

#include <algorithm>
#include <cstdio>

#include "tests/host/rig/hii.h"
#include "tests/host/rig/internal.h"
#include "tests/host/rig/protocols.h"
#include "tests/host/rig/text.h"

namespace rig {
namespace {

using Routing = const EFI_HII_CONFIG_ROUTING_PROTOCOL;

// Both views point into the text that was split, so an element is usable only while that text
// lives.
struct ELEMENT {
  std::u16string_view Key;
  std::u16string_view Value;
};

// Cuts the text at each ampersand and each element at its first equals sign. Empty elements are
// skipped, and one without an equals sign gets an empty value: "A=1&&B" gives A with "1" and B
// with "".
std::vector<ELEMENT> Split(std::u16string_view Text) {
  std::vector<ELEMENT> Elements;
  while (!Text.empty()) {
    const std::u16string_view Element = Text.substr(0, Text.find(u'&'));
    const UINTN Equals = std::min(Element.find(u'='), Element.size());
    if (!Element.empty())
      Elements.push_back({Element.substr(0, Equals), Element.substr(std::min(Equals + 1, Element.size()))});
    // The last element has no separator after it, so the step is capped at what is left.
    Text.remove_prefix(std::min(Element.size() + 1, Text.size()));
  }
  return Elements;
}

// Reads hexadecimal digits without a prefix; no digits give 0.
UINTN Number(std::u16string_view Digits) {
  return std::strtoull(ToUtf8(Digits).c_str(), nullptr, 16);
}

std::u16string Hex(const Bytes& Data) {
  std::u16string Text;
  for (const UINT8 Byte : Data)
    Text += {u"0123456789abcdef"[Byte >> 4], u"0123456789abcdef"[Byte & 15]};
  return Text;
}

// The text must open with GUID, NAME and PATH in this order, but only the path selects the driver.
// Null means a malformed header or no driver with that path.
const EFI_HII_CONFIG_ACCESS_PROTOCOL* FindDriver(const CHAR16* Text) {
  const std::vector<ELEMENT> Header = Split(Text);
  if (Header.size() < 3 || Header[0].Key != u"GUID" || Header[1].Key != u"NAME" || Header[2].Key != u"PATH")
    return nullptr;
  for (EFI_HANDLE Handle : HandleList(EFI_HII_CONFIG_ACCESS_PROTOCOL::kGuid)) {
    // Hex writes lower case while a request may use either, so both sides are raised to upper
    // case. The end node is part of the comparison.
    if (ToUpper(Hex(DevicePath::Of(Handle).WithEnd())) == ToUpper(std::u16string(Header[2].Value)))
      return HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(Handle);
  }
  return nullptr;
}

// Progress first points at the start of the request, which is what the caller sees when no driver
// is found; a driver that is found gets the pointer to move on.
EFI_STATUS ExtractConfig(Routing*, const CHAR16* Request, const CHAR16** Progress, CHAR16** Results) {
  *Progress = Request;
  const auto* Driver = FindDriver(Request);
  return Driver ? Driver->ExtractConfig(Driver, Request, Progress, Results) : EFI_NOT_FOUND;
}

EFI_STATUS RouteConfig(Routing*, const CHAR16* Configuration, const CHAR16** Progress) {
  *Progress = Configuration;
  const auto* Driver = FindDriver(Configuration);
  return Driver ? Driver->RouteConfig(Driver, Configuration, Progress) : EFI_NOT_FOUND;
}

// Echoes the request and adds a value after each width, taken at the last offset seen. Values are
// written with the highest byte first, so the block is read backwards: OFFSET=2&WIDTH=2 over bytes
// 34 12 at index 2 gains &VALUE=1234.
EFI_STATUS BlockToConfig(Routing*, const CHAR16* Request, const UINT8* Block, UINTN Size, CHAR16** Result,
                         const CHAR16** Progress) {
  *Progress = Request;
  std::u16string Text;
  UINTN Offset = 0;
  for (const auto& [Key, Value] : Split(Request)) {
    Text.append(Text.empty() ? u"" : u"&").append(Key).append(u"=").append(Value);
    if (Key == u"OFFSET") {
      Offset = Number(Value);
    } else if (Key == u"WIDTH") {
      // Subtracting from the size, after the offset is known to lie within it, keeps a huge width
      // from wrapping around.
      if (Offset > Size || Number(Value) > Size - Offset)
        return EFI_DEVICE_ERROR;
      Text += u"&VALUE=" +
              Hex(Bytes(std::reverse_iterator(Block + Offset + Number(Value)), std::reverse_iterator(Block + Offset)));
    } else if (Key != u"GUID" && Key != u"NAME" && Key != u"PATH") {
      return EFI_INVALID_PARAMETER;
    }
  }
  *Progress += std::u16string_view(Request).size();
  *Result = PoolCopy(Text);
  return EFI_SUCCESS;
}

// The reverse of BlockToConfig: digits are taken in pairs from the end of the value, so
// OFFSET=4&WIDTH=2&VALUE=1234 stores 34 at index 4 and 12 at index 5. End then is 6, and Size
// comes back as 5, the index of the last byte. Had the block been shorter, Size would be the 6
// bytes needed.
EFI_STATUS ConfigToBlock(Routing*, const CHAR16* Configuration, UINT8* Block, UINTN* Size, const CHAR16** Progress) {
  *Progress = Configuration;
  UINTN Offset = 0, Width = 0, End = 0;
  for (auto [Key, Value] : Split(Configuration)) {
    if (Key == u"OFFSET") {
      Offset = Number(Value);
    } else if (Key == u"WIDTH") {
      Width = Number(Value);
    } else if (Key == u"VALUE") {
      // Counted even without a block or when the value does not fit, so that the caller learns the
      // size needed.
      End = std::max(End, Offset + Width);
      for (UINTN Index = 0; Block && Offset + Width <= *Size && Index < Width; ++Index) {
        // A value with fewer digits than its width leaves the remaining high bytes zero.
        const UINTN Digits = std::min<UINTN>(2, Value.size());
        Block[Offset + Index] = UINT8(Number(Value.substr(Value.size() - Digits)));
        Value.remove_suffix(Digits);
      }
    } else if (Key == u"ALTCFG") {
      // Elements from here on do not reach the block.
      break;
    }
  }
  *Progress += std::u16string_view(Configuration).size();
  const bool Fits = End <= *Size;
  *Size = Fits ? End - 1 : End;
  if (!Fits)
    return EFI_BUFFER_TOO_SMALL;
  return Block ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

constinit EFI_HII_CONFIG_ROUTING_PROTOCOL gRouting{.ExtractConfig = ExtractConfig,
                                                   .RouteConfig = RouteConfig,
                                                   .BlockToConfig = BlockToConfig,
                                                   .ConfigToBlock = ConfigToBlock};

}  // namespace

void InstallConfigRouting() {
  Install(&gRouting);
}

}  // namespace rig
