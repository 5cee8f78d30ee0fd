#include "engine/variables/nvar_store.h"

#include "platform/byte_reader.h"

namespace {

constexpr UINT32 kSignature = 0x5241564E;  // "NVAR"
constexpr UINTN kHeaderSize = 10;
constexpr UINT16 kErasedSize = 0xFFFF;
constexpr UINT32 kLastOfChain = 0xFFFFFF;

constexpr UINT8 kNarrowName = 0x02;
constexpr UINT8 kInlineGuid = 0x04;
constexpr UINT8 kDataOnly = 0x08;
constexpr UINT8 kExtendedHeader = 0x10;
constexpr UINT8 kValid = 0x80;
constexpr UINT8 kErased = 0xFF;

constexpr UINT8 kHasChecksum = 0x01;

// The signature and the link are outside the sum: the link is written later, when the variable is updated.
bool ChecksumHolds(UINTN Size, UINT8 Attributes, ByteSpan Body) {
  UINTN Sum = Size + (Size >> 8) + Attributes;
  for (const UINT8 Byte : Body)
    Sum += Byte;
  return static_cast<UINT8>(Sum) == 0;
}

}  // namespace

UINTN NvarStore::PlausibleSize(UINTN Offset) const {
  ByteReader Reader(mBytes);
  Reader.Seek(Offset + sizeof(kSignature));
  const UINT16 Size = Reader.U16();
  return Size > kHeaderSize && Size != kErasedSize && Size <= mBytes.size() - Offset ? Size : 0;
}

std::optional<NvarStore::RECORD> NvarStore::ValidateNvarRecord(UINTN Offset) const {
  const UINTN Size = PlausibleSize(Offset);
  if (Size == 0)
    return std::nullopt;
  ByteReader Reader(mBytes.subspan(Offset, Size));
  const UINT32 Signature = Reader.U32();
  Reader.Skip(sizeof(UINT16));
  RECORD Record = {.Offset = Offset, .Link = Reader.U24(), .Attributes = Reader.U8(), .Body = Reader.Rest()};
  if (Signature != kSignature || Record.Attributes == kErased)
    return std::nullopt;
  if (Record.Link != kLastOfChain && (Record.Link < Size || Record.Link > mBytes.size() - Offset))
    return std::nullopt;
  if (!(Record.Attributes & kExtendedHeader))
    return Record;

  Reader.Seek(Size - sizeof(UINT16));
  const UINTN ExtendedSize = Reader.U16();
  if (ExtendedSize <= sizeof(UINT16) || ExtendedSize > Record.Body.size())
    return std::nullopt;
  const UINTN DataEnd = Record.Body.size() - ExtendedSize;
  if ((Record.Attributes & kValid) && (Record.Body[DataEnd] & kHasChecksum) &&
      !ChecksumHolds(Size, Record.Attributes, Record.Body))
    return std::nullopt;
  Record.Body = Record.Body.first(DataEnd);
  return Record;
}

std::optional<ByteSpan> NvarStore::MatchNvarRecord(const RECORD& Record, std::u16string_view Name,
                                                   const EFI_GUID& Guid) const {
  ByteReader Reader(Record.Body);
  if (Record.Attributes & kInlineGuid) {
    if (Reader.Guid() != Guid)
      return std::nullopt;
  } else {
    const UINTN FromEnd = (Reader.U8() + 1) * sizeof(EFI_GUID);
    if (FromEnd > mBytes.size() || ByteReader(mBytes.last(FromEnd)).Guid() != Guid)
      return std::nullopt;
  }
  for (UINTN Index = 0; Index <= Name.size(); ++Index) {
    const CHAR16 Wanted = Index < Name.size() ? Name[Index] : 0;
    if (Record.Attributes & kNarrowName ? Reader.U8() != static_cast<UINT8>(Wanted) : Reader.U16() != Wanted)
      return std::nullopt;
  }
  return Reader.Ok() ? std::optional(Reader.Rest()) : std::nullopt;
}

std::optional<NvarStore::RECORD> NvarStore::FindNvarRecord(std::u16string_view Name, const EFI_GUID& Guid) const {
  for (UINTN Offset = 0; const UINTN Size = PlausibleSize(Offset); Offset += Size) {
    const std::optional<RECORD> Record = ValidateNvarRecord(Offset);
    if (Record && (Record->Attributes & (kValid | kDataOnly)) == kValid && MatchNvarRecord(*Record, Name, Guid))
      return Record;
  }
  return std::nullopt;
}

std::optional<ByteSpan> NvarStore::GetNvarChainData(const RECORD& Head, std::u16string_view Name,
                                                    const EFI_GUID& Guid) const {
  std::optional<ByteSpan> Value;
  // Links only lead forwards, so the chain ends.
  for (std::optional<RECORD> Record = Head; Record;) {
    const auto Update = Record->Attributes & kDataOnly ? Record->Body : MatchNvarRecord(*Record, Name, Guid);
    if (!Update)
      break;
    Value = Update;
    Record = Record->Link != kLastOfChain ? ValidateNvarRecord(Record->Offset + Record->Link) : std::nullopt;
  }
  return Value;
}

std::optional<ByteSpan> NvarStore::GetNvarVariable(std::u16string_view Name, const EFI_GUID& Guid) const {
  const std::optional<RECORD> Head = FindNvarRecord(Name, Guid);
  return Head ? GetNvarChainData(*Head, Name, Guid) : std::nullopt;
}
