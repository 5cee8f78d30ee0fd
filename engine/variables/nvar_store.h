// Reads a store of "NVAR" records, the form in which a platform keeps its default values: records packed from the
// start, and a table of GUIDs that grows down from the end.
#pragma once

#include <optional>
#include <string_view>

#include "platform/bytes.h"

class NvarStore {
 public:
  explicit NvarStore(ByteSpan Bytes) : mBytes(Bytes) {}

  // The variable's newest intact value, inside the store's bytes.
  std::optional<ByteSpan> GetNvarVariable(std::u16string_view Name, const EFI_GUID& Guid) const;

 private:
  struct RECORD {
    UINTN Offset = 0;
    UINT32 Link = 0;
    UINT8 Attributes = 0;
    ByteSpan Body;  // between the header and the extended header
  };

  // The size that the record at this offset claims; 0 when no record can be that size.
  UINTN PlausibleSize(UINTN Offset) const;
  std::optional<RECORD> ValidateNvarRecord(UINTN Offset) const;
  // The record's own data, when it is of this variable.
  std::optional<ByteSpan> MatchNvarRecord(const RECORD& Record, std::u16string_view Name, const EFI_GUID& Guid) const;
  // The first record of the variable, at which its chain of updates begins.
  std::optional<RECORD> FindNvarRecord(std::u16string_view Name, const EFI_GUID& Guid) const;
  std::optional<ByteSpan> GetNvarChainData(const RECORD& Head, std::u16string_view Name, const EFI_GUID& Guid) const;

  ByteSpan mBytes;
};
