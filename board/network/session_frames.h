// Turning the IP stack's Ethernet frames into those of a PPPoE session, and back.
#pragma once

#include <vector>

#include "platform/bytes.h"
#include "platform/protocols/pppoe_data.h"

namespace board {

inline constexpr UINTN kEthernetHeaderSize = 14;
inline constexpr UINT16 kEtherTypeIp4 = 0x0800;
inline constexpr UINT16 kEtherTypeArp = 0x0806;

// The frame that carries an IP packet to the concentrator. Empty when the packet is too long for the session.
std::vector<UINT8> WrapInSession(const QiroPppoeData&, ByteSpan Packet);

// Makes a frame of the session that carries IP into a plain one, in place, and returns its new size. Any other frame
// stays as it is, and gives 0.
UINTN UnwrapFromSession(const QiroPppoeData&, MutableByteSpan Frame);

// A frame which says that the address asked for belongs to the concentrator. Empty unless the packet is a request.
std::vector<UINT8> AnswerArp(const QiroPppoeData&, ByteSpan Packet);

}  // namespace board
