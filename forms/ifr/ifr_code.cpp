#include "forms/ifr/ifr_code.h"

#include <algorithm>
#include <vector>

#include "forms/ifr/opcodes.h"

namespace {

constexpr UINT32 kNoParent = 0xFFFFFFFF;

struct OPCODE_PLACE {
  UINT32 Offset;
  UINT32 ParentOffset;
};

// The length of the fields that the browser reads without looking at the length again.
UINTN MinimumLength(const EFI_IFR_OP_HEADER* Opcode) {
  switch (Opcode->OpCode) {
    case IfrOp::FormSet: return sizeof(EFI_IFR_FORM_SET);
    case IfrOp::Form: return sizeof(EFI_IFR_FORM);
    case IfrOp::FormMap: return sizeof(EFI_IFR_FORM_MAP);
    case IfrOp::Subtitle: return sizeof(EFI_IFR_STATEMENT);
    case IfrOp::Text: return sizeof(EFI_IFR_TEXT);
    case IfrOp::OneOf:
    case IfrOp::Numeric: return sizeof(EFI_IFR_NUMERIC);
    case IfrOp::Checkbox: return sizeof(EFI_IFR_CHECKBOX);
    case IfrOp::Password: return sizeof(EFI_IFR_PASSWORD);
    case IfrOp::String: return sizeof(EFI_IFR_STRING);
    case IfrOp::OrderedList: return sizeof(EFI_IFR_ORDERED_LIST);
    case IfrOp::Date:
    case IfrOp::Time: return sizeof(EFI_IFR_DATE_TIME);
    case IfrOp::Action:
    case IfrOp::Ref: return sizeof(EFI_IFR_QUESTION_HEADER);
    case IfrOp::ResetButton: return sizeof(EFI_IFR_RESET_BUTTON);
    case IfrOp::OneOfOption: return sizeof(EFI_IFR_ONE_OF_OPTION);
    case IfrOp::Default: return sizeof(EFI_IFR_DEFAULT);
    case IfrOp::VarStore: return sizeof(EFI_IFR_VARSTORE);
    case IfrOp::VarStoreNameValue: return sizeof(EFI_IFR_VARSTORE_NAME_VALUE);
    case IfrOp::VarStoreEfi: return offsetof(EFI_IFR_VARSTORE_EFI, Size);
    case IfrOp::Guid:
    case IfrOp::RefreshId: return sizeof(EFI_IFR_GUID);
    case IfrOp::Rule:
    case IfrOp::RuleRef:
    case IfrOp::Refresh:
    case IfrOp::ToString:
    case IfrOp::Find:
    case IfrOp::Span: return sizeof(EFI_IFR_BYTE_OPERAND);
    case IfrOp::NoSubmitIf:
    case IfrOp::InconsistentIf:
    case IfrOp::VarStoreDevice:
    case IfrOp::StringRef1:
    case IfrOp::QuestionRef1: return sizeof(EFI_IFR_ID_OPERAND);
    case IfrOp::EqIdVal:
    case IfrOp::EqIdId:
    case IfrOp::EqIdValList: return sizeof(EFI_IFR_EQ_ID_VAL);
    case IfrOp::Get:
    case IfrOp::Set: return sizeof(EFI_IFR_GET);
    default: return sizeof(EFI_IFR_OP_HEADER);
  }
}

// The expression of these is their scope, so the END of that scope bounds every evaluation.
bool NeedsScope(const EFI_IFR_OP_HEADER* Opcode) {
  return IsConditionOpcode(Opcode) || IsCheckOpcode(Opcode) || Opcode->OpCode == IfrOp::Rule;
}

bool IndexOpcodes(ByteSpan Bytes, std::vector<OPCODE_PLACE>& Places) {
  std::vector<UINT32> OpenScopes;
  for (UINT32 Offset = 0; Offset < Bytes.size();) {
    const UINTN Remaining = Bytes.size() - Offset;
    if (Remaining < sizeof(EFI_IFR_OP_HEADER))
      return false;
    const auto* Opcode = reinterpret_cast<const EFI_IFR_OP_HEADER*>(&Bytes[Offset]);
    if (Opcode->Length() > Remaining || Opcode->Length() < MinimumLength(Opcode))
      return false;

    Places.push_back({Offset, OpenScopes.empty() ? kNoParent : OpenScopes.back()});
    if (Opcode->OpCode == IfrOp::End) {
      if (OpenScopes.empty() || Opcode->HasScope())
        return false;
      OpenScopes.pop_back();
    } else if (Opcode->HasScope()) {
      if (OpenScopes.size() == IfrCode::kMaxScopeDepth)
        return false;
      OpenScopes.push_back(Offset);
    } else if (NeedsScope(Opcode)) {
      return false;
    }
    Offset += Opcode->Length();
  }
  return OpenScopes.empty() && !Places.empty();
}

const OPCODE_PLACE* FindPlace(std::span<const OPCODE_PLACE> Places, UINTN Offset) {
  const auto Place = std::partition_point(Places.begin(), Places.end(),
                                          [Offset](const OPCODE_PLACE& Each) { return Each.Offset < Offset; });
  return Place != Places.end() && Place->Offset == Offset ? &*Place : nullptr;
}

// The END that closes the scope of `Opcode`.
const EFI_IFR_OP_HEADER* FindScopeEnd(const EFI_IFR_OP_HEADER* Opcode) {
  for (UINTN Depth = 1;;) {
    Opcode = NextOpcode(Opcode);
    if (Opcode->HasScope())
      ++Depth;
    else if (Opcode->OpCode == IfrOp::End && --Depth == 0)
      return Opcode;
  }
}

}  // namespace

struct IfrCode::SHARED {
  UINTN References = 1;
  std::vector<UINT8> Bytes;
  std::vector<OPCODE_PLACE> Places;
};

IfrCode::IfrCode(const IfrCode& Other) : mShared(Other.mShared) {
  if (mShared)
    ++mShared->References;
}

IfrCode& IfrCode::operator=(const IfrCode& Other) {
  IfrCode Copy(Other);
  std::swap(mShared, Copy.mShared);
  return *this;
}

IfrCode::~IfrCode() {
  if (mShared && --mShared->References == 0)
    delete mShared;
}

IfrCode IfrCode::Parse(ByteSpan Opcodes) {
  IfrCode Code;
  if (std::vector<OPCODE_PLACE> Places; IndexOpcodes(Opcodes, Places))
    Code.mShared = new SHARED{.Bytes = {Opcodes.begin(), Opcodes.end()}, .Places = std::move(Places)};
  return Code;
}

ByteSpan IfrCode::Bytes() const {
  return mShared ? ByteSpan(mShared->Bytes) : ByteSpan();
}

const EFI_IFR_OP_HEADER* IfrCode::OpcodeAt(UINTN Offset) const {
  if (!mShared || !FindPlace(mShared->Places, Offset))
    return nullptr;
  return reinterpret_cast<const EFI_IFR_OP_HEADER*>(&mShared->Bytes[Offset]);
}

UINTN IfrCode::OffsetOf(const EFI_IFR_OP_HEADER* Opcode) const {
  return reinterpret_cast<UINTN>(Opcode) - reinterpret_cast<UINTN>(Bytes().data());
}

const EFI_IFR_OP_HEADER* IfrCode::Parent(const EFI_IFR_OP_HEADER* Opcode) const {
  const OPCODE_PLACE* Place = mShared ? FindPlace(mShared->Places, OffsetOf(Opcode)) : nullptr;
  if (!Place || Place->ParentOffset == kNoParent)
    return nullptr;
  return reinterpret_cast<const EFI_IFR_OP_HEADER*>(&mShared->Bytes[Place->ParentOffset]);
}

bool IfrCode::Encloses(const EFI_IFR_OP_HEADER* Outer, const EFI_IFR_OP_HEADER* Inner) const {
  do
    Inner = Parent(Inner);
  while (Inner && Inner != Outer);
  return Inner != nullptr;
}

const EFI_IFR_OP_HEADER* SkipOpcode(const EFI_IFR_OP_HEADER* Opcode) {
  return NextOpcode(Opcode->HasScope() ? FindScopeEnd(Opcode) : Opcode);
}

IfrScope::IfrScope(const EFI_IFR_OP_HEADER* Opcode) {
  if (Opcode && Opcode->HasScope()) {
    mFirst = NextOpcode(Opcode);
    mEnd = FindScopeEnd(Opcode);
  }
}

const EFI_IFR_OP_HEADER* IfrScope::Find(IfrOp OpCode) const {
  for (const EFI_IFR_OP_HEADER* Inner : *this) {
    if (Inner->OpCode == OpCode)
      return Inner;
  }
  return nullptr;
}
