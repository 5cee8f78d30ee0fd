// A checked run of IFR opcodes. Outside bytes are validated once, here, so that every later walk may trust that each
// opcode is long enough for its kind and that each scope has its END.
#pragma once

#include "platform/bytes.h"
#include "platform/uefi/ifr.h"

// A shared handle: copies refer to the same bytes, which live as long as any copy does.
class IfrCode {
 public:
  static constexpr UINTN kMaxScopeDepth = 50;

  IfrCode() = default;
  IfrCode(const IfrCode& Other);
  IfrCode& operator=(const IfrCode& Other);
  ~IfrCode();

  // A copy of `Opcodes`; empty when they are malformed.
  static IfrCode Parse(ByteSpan Opcodes);

  explicit operator bool() const { return mShared != nullptr; }
  ByteSpan Bytes() const;

  // Null unless an opcode begins at `Offset`.
  const EFI_IFR_OP_HEADER* OpcodeAt(UINTN Offset) const;
  UINTN OffsetOf(const EFI_IFR_OP_HEADER* Opcode) const;

  // The opcode in whose scope `Opcode` stands; null at the top.
  const EFI_IFR_OP_HEADER* Parent(const EFI_IFR_OP_HEADER* Opcode) const;
  bool Encloses(const EFI_IFR_OP_HEADER* Outer, const EFI_IFR_OP_HEADER* Inner) const;

 private:
  struct SHARED;

  SHARED* mShared = nullptr;
};

inline const EFI_IFR_OP_HEADER* NextOpcode(const EFI_IFR_OP_HEADER* Opcode) {
  return reinterpret_cast<const EFI_IFR_OP_HEADER*>(reinterpret_cast<const UINT8*>(Opcode) + Opcode->Length());
}

// The position behind `Opcode` and its whole scope.
const EFI_IFR_OP_HEADER* SkipOpcode(const EFI_IFR_OP_HEADER* Opcode);

// The bytes of `Opcode` behind its fixed `Record`.
template <typename Record>
ByteSpan IfrTail(const EFI_IFR_OP_HEADER* Opcode) {
  if (!IfrAs<Record>(Opcode))
    return {};
  return {reinterpret_cast<const UINT8*>(Opcode) + sizeof(Record), Opcode->Length() - sizeof(Record)};
}

// Every opcode inside a scope, nested ones included: `for (const auto* Inner : IfrScope(Opcode))`.
class IfrScope {
 public:
  struct Iterator {
    const EFI_IFR_OP_HEADER* Position;

    const EFI_IFR_OP_HEADER* operator*() const { return Position; }
    void operator++() { Position = NextOpcode(Position); }
    bool operator==(const Iterator&) const = default;
  };

  // Empty when `Opcode` is null or opens no scope.
  explicit IfrScope(const EFI_IFR_OP_HEADER* Opcode);

  Iterator begin() const { return {mFirst}; }
  Iterator end() const { return {mEnd}; }

  const EFI_IFR_OP_HEADER* Find(IfrOp OpCode) const;

 private:
  const EFI_IFR_OP_HEADER* mFirst = nullptr;
  const EFI_IFR_OP_HEADER* mEnd = nullptr;
};
