/*
 * Builds IFR as plain byte strings that callers join and nest. Op puts the opcode and its length
 * in front of the operands, Scope marks an opcode as open and appends the matching End, and the
 * other builders are composed from these. No state is kept, so the order of the bytes is simply
 * the order in which the pieces are joined.
 */
#include "tests/host/rig/ifr.h"

#include <bit>

namespace rig::ifr {
namespace {

constexpr EFI_STRING_ID kAnyText = 1;

}  // namespace

Ifr Op(IfrOp Code, const Ifr& Operands) {
  // The length counts its own two header bytes: Number has 8 bytes of operands and so a length of
  // 10. It shares its byte with the scope bit, which limits operands to 125 bytes.
  return Raw(Code, UINT8(2 + Operands.Data.size())) + Operands;
}

Ifr Scope(Ifr Opcode, const Ifr& Inner) {
  // The top bit of the length byte opens the scope, so a length of 6 becomes 0x86. Only the first
  // opcode in Opcode is marked.
  Opcode.Data[1] |= 0x80;
  return Opcode + Inner + Op(IfrOp::End);
}

Ifr Question(IfrOp Code, const QUESTION& Header, const Ifr& Fields, const Ifr& Inner) {
  const Ifr Opcode = Op(Code, Raw(kAnyText, kAnyText, Header.Id, Header.Store, Header.Offset, Header.Flags) + Fields);
  return Inner.Data.empty() ? Opcode : Scope(Opcode, Inner);
}

Ifr Numeric(const QUESTION& Header, UINT8 Width, const Ifr& Inner) {
  // Minimum 0, maximum all ones and step 0, each Width bytes long.
  const Ifr Range = Ifr{Bytes(Width, 0)} + Ifr{Bytes(Width, 0xFF)} + Ifr{Bytes(Width, 0)};
  // The flags hold the width as a power of two, so a Width of 4 is written as 2. Width must be 1,
  // 2, 4 or 8.
  return Question(IfrOp::Numeric, Header, Raw(UINT8(std::countr_zero(Width))) + Range, Inner);
}

Ifr OneOf(const QUESTION& Header, const Ifr& Options) {
  return Question(IfrOp::OneOf, Header, {{0, 0, 0xFF, 0}}, Options);
}

Ifr Checkbox(const QUESTION& Header, UINT8 Flags, const Ifr& Inner) {
  return Question(IfrOp::Checkbox, Header, Raw(Flags), Inner);
}

Ifr String(const QUESTION& Header, UINT8 MaxLength, const Ifr& Inner) {
  return Question(IfrOp::String, Header, {{0, MaxLength, 0}}, Inner);
}

Ifr Password(const QUESTION& Header, UINT16 MaxLength) {
  return Question(IfrOp::Password, Header, Raw(UINT16{0}, MaxLength));
}

Ifr Goto(UINT16 FormId, const Ifr& LongerFormFields) {
  // Store 0 overrides the default of QUESTION, as a link keeps no value in a store.
  return Question(IfrOp::Ref, {.Store = 0}, Raw(FormId) + LongerFormFields);
}

Ifr Text() {
  return Op(IfrOp::Text, Raw(kAnyText, kAnyText, kAnyText));
}

Ifr Subtitle(const Ifr& Inner) {
  return Scope(Op(IfrOp::Subtitle, Raw(kAnyText, kAnyText, UINT8{0})), Inner);
}

Ifr ComputedDefault(const Ifr& Expression) {
  // Type Other says that the value comes from the nested Value opcode. Both opcodes open a scope,
  // so two End opcodes follow the expression.
  return Scope(Op(IfrOp::Default, Raw(UINT16{0}, IfrType::Other)), Scope(Op(IfrOp::Value), Expression));
}

Ifr Number(UINT64 Value) {
  return Op(IfrOp::Uint64, Raw(Value));
}

Ifr EqIdVal(UINT16 QuestionId, UINT16 Value) {
  return Op(IfrOp::EqIdVal, Raw(QuestionId, Value));
}

Ifr QuestionRef(UINT16 QuestionId) {
  return Op(IfrOp::QuestionRef1, Raw(QuestionId));
}

Ifr StringRef(EFI_STRING_ID Id) {
  return Op(IfrOp::StringRef1, Raw(Id));
}

Ifr SuppressIf(const Ifr& Expression, const Ifr& Inner) {
  // The expression has no scope of its own: it comes first, and what it governs follows directly.
  return Scope(Op(IfrOp::SuppressIf), Expression + Inner);
}

Ifr GrayOutIf(const Ifr& Expression, const Ifr& Inner) {
  return Scope(Op(IfrOp::GrayOutIf), Expression + Inner);
}

Ifr Check(IfrOp Code, EFI_STRING_ID Error, const Ifr& Expression) {
  return Scope(Op(Code, Raw(Error)), Expression);
}

Ifr Rule(UINT8 Id, const Ifr& Expression) {
  return Scope(Op(IfrOp::Rule, Raw(Id)), Expression);
}

Ifr VarStore(const EFI_GUID& Guid, std::string_view Name, UINT16 Size, UINT16 Id) {
  return Op(IfrOp::VarStore, Raw(Guid, Id, Size) + Ifr{Bytes(Name.begin(), Name.end())} + Raw('\0'));
}

Ifr Form(UINT16 FormId, const Ifr& Inner) {
  return Scope(Op(IfrOp::Form, Raw(FormId, kAnyText)), Inner);
}

Ifr FormSet(const EFI_GUID& Guid, const Ifr& Inner, const EFI_GUID& Class) {
  return Scope(Op(IfrOp::FormSet, Raw(Guid, kAnyText, kAnyText, UINT8{1}, Class)), Inner);
}

}  // namespace rig::ifr
