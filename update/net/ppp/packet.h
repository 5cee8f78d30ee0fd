// PPP control packets and their options (RFC 1661).
#pragma once

#include <optional>
#include <vector>

#include "platform/byte_writer.h"

enum class PppProtocol : UINT16 { Ip = 0x0021, Ipcp = 0x8021, Lcp = 0xC021, Pap = 0xC023, Chap = 0xC223 };

// The codes of LCP. IPCP shares the first seven.
enum class PppCode : UINT8 {
  ConfigureRequest = 1,
  ConfigureAck,
  ConfigureNak,
  ConfigureReject,
  TerminateRequest,
  TerminateAck,
  CodeReject,
  ProtocolReject,
  EchoRequest,
  EchoReply,
  DiscardRequest,
};

inline constexpr UINTN kPppHeaderSize = 4;
inline constexpr UINT16 kPppoeMru = 1492;

struct PPP_PACKET {
  PppProtocol Protocol;
  UINT8 Code;
  UINT8 Identifier;
  ByteSpan Data;
  ByteSpan Whole;  // header and data
};

// Nothing when the packet's length does not fit the bytes that came.
std::optional<PPP_PACKET> ParsePppPacket(PppProtocol, ByteSpan Bytes);

// Whether a payload, which begins with its protocol field, is an IP packet. That field may be compressed to one byte.
bool CarriesIp(ByteSpan Payload);

struct PPP_OPTION {
  UINT8 Type;
  ByteSpan Value;
  ByteSpan Whole;
};

// Ends at the first option whose length is impossible.
std::vector<PPP_OPTION> ParsePppOptions(ByteSpan Data);

void AppendPppOption(ByteWriter& Options, UINT8 Type, ByteSpan Value);
