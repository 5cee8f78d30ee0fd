// The PPPoE session that the update utility opened. A driver of the platform reads it and carries IP inside the
// session.
#pragma once

#include "platform/uefi/types.h"

struct MAC_ADDRESS {
  UINT8 Bytes[6];

  friend constexpr bool operator==(const MAC_ADDRESS&, const MAC_ADDRESS&) = default;
};

struct QiroPppoeData {
  static constexpr EFI_GUID kGuid = "A9ED37BF-4A20-469B-86C2-B90FB6F3F7F4"_guid;

  BOOLEAN Active;
  MAC_ADDRESS ClientAddress;
  MAC_ADDRESS ServerAddress;
  UINT8 Reserved;
  UINT16 EtherType;
  UINT8 VersionAndType;
  UINT8 Code;
  UINT16 SessionIdBigEndian;
  UINT16 PppProtocol;
};
static_assert(sizeof(QiroPppoeData) == 22 && offsetof(QiroPppoeData, SessionIdBigEndian) == 18);
