// Writes IFR for tests: Form(1, SuppressIf(EqIdVal(1, 0), Numeric({.Id = 2, .Offset = 1}))). It spells out the bytes
// of each opcode itself, so that it also checks the product's declarations.
#pragma once

#include <string_view>

#include "platform/bytes.h"
#include "platform/uefi/ifr.h"
#include "tests/host/rig/paths.h"

namespace rig::ifr {

struct Ifr {
  Bytes Data;

  Ifr& operator+=(const Ifr& More) {
    Data.insert(Data.end(), More.Data.begin(), More.Data.end());
    return *this;
  }
  friend Ifr operator+(Ifr First, const Ifr& Second) { return First += Second; }
};

template <typename... Fields>
Ifr Raw(const Fields&... Values) {
  Ifr All;
  (All.Data.insert(All.Data.end(), BytesOf(Values).begin(), BytesOf(Values).end()), ...);
  return All;
}

Ifr Op(IfrOp, const Ifr& Operands = {});
// Opens a scope on the first opcode and closes it behind `Inner`.
Ifr Scope(Ifr Opcode, const Ifr& Inner);

constexpr UINT16 kBufferStore = 1;
constexpr UINT16 kNameValueStore = 2;

struct QUESTION {
  UINT16 Id = 0;
  UINT16 Offset = 0;  // in a name/value store, the string id of the name
  UINT16 Store = kBufferStore;
  UINT8 Flags = 0;
};

// `Fields` follow the question header, and `Inner`, unless empty, is the scope.
Ifr Question(IfrOp, const QUESTION&, const Ifr& Fields = {}, const Ifr& Inner = {});
Ifr Numeric(const QUESTION&, UINT8 Width = 1, const Ifr& Inner = {});
Ifr OneOf(const QUESTION&, const Ifr& Options);
Ifr Checkbox(const QUESTION&, UINT8 Flags = 0, const Ifr& Inner = {});
Ifr String(const QUESTION&, UINT8 MaxLength, const Ifr& Inner = {});
Ifr Password(const QUESTION&, UINT16 MaxLength);
Ifr Goto(UINT16 FormId, const Ifr& LongerFormFields = {});
Ifr Text();
Ifr Subtitle(const Ifr& Inner);

template <typename Value>
Ifr Option(IfrType Type, Value Number, UINT8 Flags = 0) {
  return Op(IfrOp::OneOfOption, Raw(EFI_STRING_ID{1}, Flags, Type, Number));
}

template <typename Value>
Ifr Default(IfrType Type, const Value& Data, UINT16 StoreId = 0) {
  return Op(IfrOp::Default, Raw(StoreId, Type, Data));
}

Ifr ComputedDefault(const Ifr& Expression);

Ifr Number(UINT64);
Ifr EqIdVal(UINT16 QuestionId, UINT16 Value);
Ifr QuestionRef(UINT16 QuestionId);
Ifr StringRef(EFI_STRING_ID);
Ifr SuppressIf(const Ifr& Expression, const Ifr& Inner);
Ifr GrayOutIf(const Ifr& Expression, const Ifr& Inner);
Ifr Check(IfrOp, EFI_STRING_ID Error, const Ifr& Expression);
Ifr Rule(UINT8 Id, const Ifr& Expression);

Ifr VarStore(const EFI_GUID&, std::string_view Name, UINT16 Size, UINT16 Id = kBufferStore);
Ifr Form(UINT16 FormId, const Ifr& Inner);
Ifr FormSet(const EFI_GUID&, const Ifr& Inner, const EFI_GUID& Class = kPlatformSetupFormSetGuid);

}  // namespace rig::ifr
