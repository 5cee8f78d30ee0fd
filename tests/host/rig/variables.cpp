/*
 * Models the variable services on a plain vector, whose order is the order of enumeration. The
 * firmware's callers pass the checks and the test's filter in SetVariable, while tests can reach
 * the same store directly through Variables and PutVariable. Names are told apart together with
 * their vendor.
 */
#include "tests/host/rig/variables.h"

#include "tests/host/rig/internal.h"

namespace rig {
namespace {

constexpr UINTN kLargestVariable = 32 << 10;

struct STORE {
  std::vector<VARIABLE> Variables;
  std::function<EFI_STATUS(const VARIABLE&)> Filter;
};

EFI_STATUS GetVariable(const CHAR16* Name, const EFI_GUID* Vendor, UINT32* Attributes, UINTN* Size, void* Data) {
  const VARIABLE* Variable = FindVariable(Name, *Vendor);
  if (!Variable)
    return EFI_NOT_FOUND;
  // Set before the copy, so the caller learns the attributes even when its buffer is too small.
  if (Attributes)
    *Attributes = Variable->Attributes;
  return CopyOut(Variable->Data, Size, Data);
}

EFI_STATUS GetNextVariableName(UINTN* Size, CHAR16* Name, EFI_GUID* Vendor) {
  UINTN Index = 0;
  // An empty name starts the enumeration. Otherwise it goes on after the named variable: from
  // position 2 to 3, which is the end if there are three.
  if (Name[0]) {
    const VARIABLE* Previous = FindVariable(Name, *Vendor);
    if (!Previous)
      return EFI_INVALID_PARAMETER;
    Index = Previous - Variables().data() + 1;
  }
  if (Index == Variables().size())
    return EFI_NOT_FOUND;
  const EFI_STATUS Status = CopyOut(BytesWithTerminator(Variables()[Index].Name), Size, Name);
  // If the name does not fit, the vendor stays as it was, so the caller can repeat the call with a
  // larger buffer.
  if (!EFI_ERROR(Status))
    *Vendor = Variables()[Index].Vendor;
  return Status;
}

EFI_STATUS SetVariable(const CHAR16* Name, const EFI_GUID* Vendor, UINT32 Attributes, UINTN Size, const void* Data) {
  // Exactly 32 KiB still passes. Attributes of zero are let through, because they ask for a
  // deletion.
  if (!Name[0] || (Size && !Data) || Size > kLargestVariable ||
      (Attributes && !(Attributes & EFI_VARIABLE_BOOTSERVICE_ACCESS)))
    return EFI_INVALID_PARAMETER;
  const auto* First = static_cast<const UINT8*>(Data);
  const VARIABLE Written{Name, *Vendor, Attributes, Bytes(First, First + Size)};
  if (const auto& Filter = Lasting<STORE>().Filter) {
    // The filter sees deletions too, as well as writes that are refused further down. It runs
    // before the lookup, so that no pointer into the vector is held while it acts.
    if (const EFI_STATUS Status = Filter(Written); EFI_ERROR(Status))
      return Status;
  }
  const VARIABLE* Old = FindVariable(Name, *Vendor);
  // An existing variable keeps its attributes; to change them, a caller has to delete it first.
  if (Old && Attributes && Old->Attributes != Attributes)
    return EFI_INVALID_PARAMETER;
  if (Size && Attributes)
    PutVariable(Name, *Vendor, Written.Data, Attributes);
  else if (Old)
    Variables().erase(Variables().begin() + (Old - Variables().data()));
  else
    return EFI_NOT_FOUND;
  return EFI_SUCCESS;
}

}  // namespace

void ProvideVariables(EFI_RUNTIME_SERVICES& Services) {
  Services.GetVariable = GetVariable;
  Services.GetNextVariableName = GetNextVariableName;
  Services.SetVariable = SetVariable;
}

std::vector<VARIABLE>& Variables() {
  return Lasting<STORE>().Variables;
}

// The pointer leads into the vector and is valid only until a variable is added or erased.
VARIABLE* FindVariable(const std::u16string& Name, const EFI_GUID& Vendor) {
  for (VARIABLE& Variable : Variables()) {
    if (Variable.Name == Name && Variable.Vendor == Vendor)
      return &Variable;
  }
  return nullptr;
}

void PutVariable(const std::u16string& Name, const EFI_GUID& Vendor, ByteSpan Data, UINT32 Attributes) {
  // Built in full before the old one is replaced, so the data may be a view of the old variable's
  // own bytes. A replaced variable keeps its place in the order.
  VARIABLE New{Name, Vendor, Attributes, Bytes(Data.begin(), Data.end())};
  if (VARIABLE* Old = FindVariable(Name, Vendor))
    *Old = std::move(New);
  else
    Variables().push_back(std::move(New));
}

// A missing variable and an empty one look the same here.
Bytes VariableData(const std::u16string& Name, const EFI_GUID& Vendor) {
  const VARIABLE* Variable = FindVariable(Name, Vendor);
  return Variable ? Variable->Data : Bytes();
}

// An empty function lifts the filter.
void FilterVariableWrites(std::function<EFI_STATUS(const VARIABLE&)> Filter) {
  Lasting<STORE>().Filter = std::move(Filter);
}

}  // namespace rig
