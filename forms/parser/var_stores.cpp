#include "forms/parser/var_stores.h"

#include <string_view>

#include "engine/support/hii_strings.h"
#include "engine/variables/variable_index.h"
#include "forms/ifr/opcodes.h"
#include "forms/parser/parse_errors.h"
#include "forms/storage/question_value.h"
#include "forms/tables/tables.h"
#include "platform/uefi/variables.h"
#include "string_ids.h"

namespace {

constexpr UINTN kVariableLimit = 300;
constexpr UINTN kMaxVariableSize = 0xFFFF;
constexpr std::u16string_view kQuestionMemoryName = u"QuestionValues";

template <typename Character>
void SetName(SETUP_VARIABLE_RECORD& Variable, std::span<const Character> Name) {
  UINTN Length = 0;
  for (; Length < Name.size() && Length < kVariableNameCapacity - 1 && Name[Length] != 0; ++Length)
    Variable.Name[Length] = Name[Length];
  Variable.Name[Length] = 0;
}

std::u16string_view NameOf(const SETUP_VARIABLE_RECORD& Variable) {
  return Variable.Name;
}

template <typename Predicate>
std::optional<UINT32> FindVariable(Predicate Matches) {
  for (UINT32 Index = 0; Index < gVariableTable.size(); ++Index) {
    if (Matches(gVariableTable[Index], Index))
      return Index;
  }
  return std::nullopt;
}

std::optional<UINT32> FindSetupVariable(const EFI_GUID& FormSetGuid) {
  return FindVariable([&](const SETUP_VARIABLE_RECORD& Variable, UINT32) {
    return Variable.Guid == FormSetGuid && (NameOf(Variable) == u"Setup" || NameOf(Variable) == u"setup");
  });
}

UINT32 AddVariableRecord(const SETUP_VARIABLE_RECORD& Variable) {
  gVariableTable.push_back(Variable);
  if (gVariableTable.size() >= kVariableLimit)
    ReportFatalParseError(STR_TOO_MANY_VARIABLES);
  return static_cast<UINT32>(gVariableTable.size() - 1);
}

std::optional<SETUP_VARIABLE_RECORD> ParseVarStore(const EFI_IFR_OP_HEADER* Opcode) {
  SETUP_VARIABLE_RECORD Variable = {};
  if (Opcode->OpCode == IfrOp::VarStore) {
    const auto* Store = IfrAs<EFI_IFR_VARSTORE>(Opcode);
    Variable.Guid = Store->Guid;
    Variable.VarStoreId = Store->VarStoreId;
    Variable.Size = Store->Size;
    SetName(Variable, IfrTail<EFI_IFR_VARSTORE>(Opcode));
  } else if (Opcode->OpCode == IfrOp::VarStoreNameValue) {
    const auto* Store = IfrAs<EFI_IFR_VARSTORE_NAME_VALUE>(Opcode);
    Variable.Guid = Store->Guid;
    Variable.VarStoreId = Store->VarStoreId;
    Variable.Flags = kVariableNameValue;
  } else if (Opcode->OpCode == IfrOp::VarStoreEfi) {
    EFI_IFR_VARSTORE_EFI Store = {};
    std::memcpy(&Store, Opcode,
                Opcode->Length() < sizeof(Store) ? offsetof(EFI_IFR_VARSTORE_EFI, Size) : sizeof(Store));
    Variable.Guid = Store.Guid;
    Variable.VarStoreId = Store.VarStoreId;
    Variable.Attributes = Store.Attributes;
    Variable.Size = Store.Size;
    Variable.Flags = kVariableEfiStore;
    SetName(Variable, IfrTail<EFI_IFR_VARSTORE_EFI>(Opcode));
  } else {
    return std::nullopt;
  }
  return Variable;
}

// A store without a name stands for one variable per question, which the question names. Its own record has no size
// and is only the pattern for those.
bool IsNamedByQuestions(const SETUP_VARIABLE_RECORD& Variable) {
  return NameOf(Variable).empty() && (Variable.Flags & (kVariableNameValue | kVariableEfiStore)) != 0;
}

bool CanTakeOver(const SETUP_VARIABLE_RECORD& Existing, UINT32 Index, const SETUP_VARIABLE_RECORD& Declared) {
  const bool IsNameValue = (Declared.Flags & kVariableNameValue) != 0;
  if (Existing.Guid != Declared.Guid || NameOf(Existing) != NameOf(Declared) ||
      IsNameValue != ((Existing.Flags & kVariableNameValue) != 0))
    return false;
  if (Existing.HiiHandle == Declared.HiiHandle || (!Existing.HiiHandle && Existing.Size == Declared.Size))
    return true;
  return !IsNameValue && (Index == kSetupVariableIndex || IsDirectVariable(Index));
}

UINT32 DeclareVariable(const SETUP_VARIABLE_RECORD& Declared) {
  const auto Index = FindVariable([&](const SETUP_VARIABLE_RECORD& Existing, UINT32 Position) {
    return CanTakeOver(Existing, Position, Declared);
  });
  if (!Index)
    return AddVariableRecord(Declared);

  // The flags are added to, so that a form set cannot lift what the setup data says of the engine's variables.
  SETUP_VARIABLE_RECORD& Variable = gVariableTable[*Index];
  Variable.HiiHandle = Declared.HiiHandle;
  Variable.Flags |= Declared.Flags;
  Variable.VarStoreId = Declared.VarStoreId;
  Variable.NameId = Declared.NameId;
  Variable.Size = Declared.Size;
  return *Index;
}

std::optional<UINT32> FindVariableForVarStoreId(const FORM_SET_SOURCE& Source, UINT16 VarStoreId) {
  for (const auto& Link : Source.VarStores) {
    if (Link.VarStoreId == VarStoreId)
      return Link.VariableIndex;
  }
  return std::nullopt;
}

FORM_SET_SOURCE::MEMORY_SLOT AllocateMemorySlot(const FORM_SET_SOURCE& Source, UINT16 QuestionId, UINT16 Width) {
  for (const auto& Slot : Source.FormerMemorySlots) {
    if (QuestionId != 0 && Slot.QuestionId == QuestionId && Slot.Width == Width)
      return Slot;
  }
  auto Index = FindVariable([&](const SETUP_VARIABLE_RECORD& Variable, UINT32) {
    return Variable.Guid == Source.Entry.Guid && IsQuestionMemory(Variable) &&
           (Variable.HiiHandle == Source.HiiHandle || !Variable.HiiHandle) &&
           UINTN{Variable.Size} + Width <= kMaxVariableSize;
  });
  if (!Index) {
    SETUP_VARIABLE_RECORD Variable = {.Guid = Source.Entry.Guid, .Flags = kVariableMemoryOnly};
    SetName<CHAR16>(Variable, kQuestionMemoryName);
    Index = AddVariableRecord(Variable);
  }
  SETUP_VARIABLE_RECORD& Variable = gVariableTable[*Index];
  const UINT16 Offset = Variable.Size;
  Variable.HiiHandle = Source.HiiHandle;
  Variable.Size += Width;
  return {QuestionId, Width, *Index, Offset};
}

void BindToMemory(FORM_SET_SOURCE& Source, SETUP_CONTROL_RECORD& Control) {
  Control.VariableIndex = 0;
  if (const auto Width = static_cast<UINT16>(GetQuestionWidth(Control)); Width != 0) {
    const auto& Slot = Source.MemorySlots.emplace_back(AllocateMemorySlot(Source, Control.QuestionId, Width));
    Control.VariableIndex = Slot.VariableIndex;
    Control.VariableOffset = Slot.Offset;
  }
}

}  // namespace

void EnsureSetupVariable(const EFI_GUID& FormSetGuid) {
  if (!FindSetupVariable(FormSetGuid))
    AddVariableRecord({.Guid = FormSetGuid, .Name = u"Setup", .Attributes = kStoredRuntimeVariable});
}

void ParseVarStores(FORM_SET_SOURCE& Source) {
  for (const EFI_IFR_OP_HEADER* Opcode : IfrScope(Source.Opcode())) {
    if (auto Declared = ParseVarStore(Opcode)) {
      Declared->HiiHandle = Source.HiiHandle;
      Source.VarStores.push_back({static_cast<UINT16>(Declared->VarStoreId), DeclareVariable(*Declared)});
    }
  }
}

void BindQuestionStorage(FORM_SET_SOURCE& Source, SETUP_CONTROL_RECORD& Control) {
  const EFI_IFR_QUESTION_HEADER& Question = *GetQuestionHeader(Control.Opcode);
  const auto Store = Question.VarStoreId != 0 ? FindVariableForVarStoreId(Source, Question.VarStoreId) : std::nullopt;
  if (Store && !IsNamedByQuestions(gVariableTable[*Store])) {
    Control.VariableIndex = *Store;
    Control.VariableOffset = Question.VarStoreInfo;
    return;
  }

  const std::u16string Name = Store ? GetHiiText(Source.HiiHandle, Question.VarStoreInfo) : u"";
  if (Name.empty())
    return BindToMemory(Source, Control);
  SETUP_VARIABLE_RECORD Named = gVariableTable[*Store];
  SetName<CHAR16>(Named, Name);
  Named.NameId = Question.VarStoreInfo;
  Named.Size = static_cast<UINT16>(GetQuestionWidth(Control));
  Control.VariableIndex = DeclareVariable(Named);
}

void BindBuiltinQuestionStorage(FORM_SET_SOURCE& Source, SETUP_CONTROL_RECORD& Control) {
  const EFI_IFR_QUESTION_HEADER& Question = *GetQuestionHeader(Control.Opcode);
  SETUP_VARIABLE_RECORD* Variable = GetVariableRecord(Control.VariableIndex);
  if (Question.VarStoreId == 0 || !Variable)
    return BindToMemory(Source, Control);
  if (!Variable->HiiHandle)
    Variable->HiiHandle = Source.HiiHandle;
  Control.VariableOffset = (Variable->Flags & kVariableNameValue) != 0 ? 0 : Question.VarStoreInfo;
}

std::optional<UINT32> FindVariableByVarStoreId(EFI_HII_HANDLE HiiHandle, UINT16 VarStoreId) {
  const FORM_SET_SOURCE* Source = FindFormSetSource(HiiHandle);
  return Source ? FindVariableForVarStoreId(*Source, VarStoreId) : std::nullopt;
}

bool IsQuestionMemory(const SETUP_VARIABLE_RECORD& Variable) {
  return (Variable.Flags & kVariableMemoryOnly) != 0 && NameOf(Variable) == kQuestionMemoryName;
}
