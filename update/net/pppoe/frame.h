// PPPoE frames and their tags (RFC 2516).
#pragma once

#include <optional>
#include <vector>

#include "platform/byte_writer.h"
#include "platform/protocols/pppoe_data.h"

enum class EtherType : UINT16 { Any = 0, PppoeDiscovery = 0x8863, PppoeSession = 0x8864 };
enum class PppoeCode : UINT8 { SessionData = 0x00, Pado = 0x07, Padi = 0x09, Padr = 0x19, Pads = 0x65, Padt = 0xA7 };

enum class PppoeTag : UINT16 {
  EndOfList = 0x0000,
  ServiceName = 0x0101,
  AcName = 0x0102,
  HostUniq = 0x0103,
  AcCookie = 0x0104,
  ServiceNameError = 0x0201,
  AcSystemError = 0x0202,
  GenericError = 0x0203,
};

inline constexpr UINT8 kPppoeVersionAndType = 0x11;
inline constexpr UINTN kLargestTagList = 1484;
inline constexpr MAC_ADDRESS kBroadcastAddress{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

struct PPPOE_FRAME {
  MAC_ADDRESS Destination;
  MAC_ADDRESS Source;
  EtherType Type;
  PppoeCode Code;
  UINT16 SessionId;
  ByteSpan Payload;
};

// Reads what follows the Ethernet header into the frame's last three fields.
bool ParsePppoePacket(ByteSpan Packet, PPPOE_FRAME& Frame);

// The Ethernet and PPPoE headers.
std::vector<UINT8> BuildFrameHeaders(const PPPOE_FRAME&);

// Writes the frame's header and the start of its payload, unless that belongs to a login.
void DebugFrame(const CHAR16* Direction, const PPPOE_FRAME&);

struct DISCOVERY_TAGS {
  std::vector<ByteSpan> ServiceNames;
  std::optional<ByteSpan> AcName;
  std::optional<ByteSpan> HostUniq;
  ByteSpan AcCookie;
  const CHAR16* Error = nullptr;  // the name of an error tag
};

std::optional<DISCOVERY_TAGS> ParseDiscoveryTags(ByteSpan Payload);
void AppendDiscoveryTag(ByteWriter& Payload, PppoeTag, ByteSpan Value);
