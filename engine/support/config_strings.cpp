#include "engine/support/config_strings.h"

#include <algorithm>

#include "engine/support/device_paths.h"
#include "engine/support/numbers.h"
#include "engine/support/print.h"

namespace {

constexpr std::u16string_view kLowerDigits = u"0123456789abcdef";
constexpr std::u16string_view kUpperDigits = u"0123456789ABCDEF";
constexpr UINTN kByteDigits = 2;
constexpr UINTN kCharacterDigits = 4;

UINT16 DigitsToNumber(std::u16string_view Digits) {
  UINT16 Value = 0;
  for (const CHAR16 Digit : Digits)
    Value = static_cast<UINT16>(Value << 4 | HexDigitValue(Digit));
  return Value;
}

// Each element as a number of its own width. Stores can be many kilobytes long, so the text is sized once.
template <typename Iterator>
std::u16string ToDigits(Iterator Element, Iterator End, std::u16string_view Alphabet) {
  constexpr UINTN kDigits = sizeof(*Element) * kByteDigits;
  std::u16string Text(static_cast<UINTN>(std::distance(Element, End)) * kDigits, u'0');
  for (auto Out = Text.begin(); Element != End; ++Element) {
    for (UINTN Digit = kDigits; Digit-- > 0;)
      *Out++ = Alphabet[*Element >> 4 * Digit & 0xF];
  }
  return Text;
}

}  // namespace

std::u16string_view LeadingHexDigits(std::u16string_view Text) {
  return {Text.begin(), std::find_if(Text.begin(), Text.end(), [](CHAR16 Digit) { return HexDigitValue(Digit) < 0; })};
}

// The last two digits are the first byte; an odd leading digit is a byte of its own.
std::vector<UINT8> ConfigHexToBuffer(std::u16string_view Text) {
  const std::u16string_view Digits = LeadingHexDigits(Text);
  std::vector<UINT8> Bytes((Digits.size() + 1) / kByteDigits);
  auto Digit = Digits.rbegin();
  for (UINT8& Byte : Bytes) {
    Byte = static_cast<UINT8>(HexDigitValue(*Digit++));
    if (Digit != Digits.rend())
      Byte |= static_cast<UINT8>(HexDigitValue(*Digit++) << 4);
  }
  return Bytes;
}

std::u16string BufferToConfigHex(ByteSpan Bytes) {
  return ToDigits(Bytes.rbegin(), Bytes.rend(), kUpperDigits);
}

std::vector<UINT8> HexTextToBytes(std::u16string_view Text) {
  const std::u16string_view Digits = LeadingHexDigits(Text);
  std::vector<UINT8> Bytes;
  for (UINTN Index = 0; Index < Digits.size(); Index += kByteDigits)
    Bytes.push_back(static_cast<UINT8>(DigitsToNumber(Digits.substr(Index, kByteDigits))));
  return Bytes;
}

std::u16string BufferToConfigHexLower(ByteSpan Bytes) {
  return ToDigits(Bytes.begin(), Bytes.end(), kLowerDigits);
}

std::u16string ConfigHexToUnicode(std::u16string_view Text) {
  std::u16string Decoded;
  for (auto Digits = LeadingHexDigits(Text); Digits.size() >= kCharacterDigits; Digits.remove_prefix(kCharacterDigits))
    Decoded += static_cast<CHAR16>(DigitsToNumber(Digits.substr(0, kCharacterDigits)));
  return Decoded;
}

std::u16string DecodeConfigName(std::u16string_view Text, UINTN MaxLength) {
  return ConfigHexToUnicode(Text).substr(0, MaxLength);
}

std::u16string NameToConfigHex(std::u16string_view Name) {
  return ToDigits(Name.begin(), Name.end(), kLowerDigits);
}

std::u16string UnicodeToConfigHex(ByteSpan Value) {
  if (Value.size() <= sizeof(UINT64))
    return BufferToConfigHex(Value);
  std::u16string Text((Value.size() + 1) / sizeof(CHAR16), u'\0');
  std::memcpy(Text.data(), Value.data(), Value.size());
  return ToDigits(Text.begin(), std::find(Text.begin(), Text.end(), u'\0'), kUpperDigits);
}

std::vector<UINT8> ConfigValueToNewBuffer(std::u16string_view Text, UINTN Width) {
  if (Width <= sizeof(UINT64))
    return ConfigHexToBuffer(Text);
  const std::u16string Characters = ConfigHexToUnicode(Text);
  const ByteSpan Bytes = BytesOfElements(Characters);
  return {Bytes.begin(), Bytes.end()};
}

std::u16string FormatConfigHeader(const EFI_GUID& Guid, std::u16string_view Name, ByteSpan DevicePath) {
  return u"GUID=" + BufferToConfigHexLower(BytesOf(Guid)) + u"&NAME=" + NameToConfigHex(Name) + u"&PATH=" +
         BufferToConfigHexLower(DevicePath);
}

void AppendOffsetWidth(std::u16string& Request, UINTN Offset, UINTN Width) {
  Request += FormatText(u"&OFFSET=%x&WIDTH=%x", Offset, Width);
}

EFI_STATUS ConfigPathToHandle(std::u16string_view Configuration, EFI_HANDLE* Handle) {
  constexpr std::u16string_view kPathElement = u"&PATH=";
  const UINTN Position = Configuration.find(kPathElement);
  if (Position == std::u16string_view::npos)
    return EFI_NOT_FOUND;
  const std::vector<UINT8> Bytes = HexTextToBytes(Configuration.substr(Position + kPathElement.size()));
  if (!IsValidDevicePath(Bytes))
    return EFI_NOT_FOUND;
  const auto* Path = reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(Bytes.data());
  if (Path->Type > BBS_DEVICE_PATH && Path->Type != END_DEVICE_PATH_TYPE)
    return EFI_NOT_FOUND;
  *Handle = LocateDeviceOnPath(EFI_DEVICE_PATH_PROTOCOL::kGuid, Path);
  return *Handle != nullptr ? EFI_SUCCESS : EFI_NOT_FOUND;
}

std::u16string StripConfigValues(std::u16string_view Configuration) {
  std::u16string Request;
  while (!Configuration.empty()) {
    const std::u16string_view Element = Configuration.substr(0, Configuration.find(u'&', 1));
    if (!Element.starts_with(u"&VALUE="))
      Request += Element;
    Configuration.remove_prefix(Element.size());
  }
  return Request;
}
