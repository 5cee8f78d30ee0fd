#include "engine/variables/storage_lock.h"

#include "engine/support/variables.h"
#include "forms/tables/setup_data_format.h"
#include "forms/tables/tables.h"

bool IsVariableLocked(UINT32 Index) {
  if (Index >= gVariableTable.size() || !IsDirectVariable(Index) ||
      (gVariableTable[Index].Flags & (kVariableReadOnly | kVariableMemoryOnly)) != 0)
    return false;
  const SETUP_VARIABLE_RECORD& Variable = gVariableTable[Index];
  // Writing back what is stored changes nothing, and a lock refuses it like any other write. Where nothing is stored,
  // deleting it changes nothing either.
  UINT32 Attributes = 0;
  const PoolBuffer Stored = ReadVariableAlloc(Variable.Name, Variable.Guid, &Attributes);
  const EFI_STATUS Status =
      Stored.empty() ? DeleteVariable(Variable.Name, Variable.Guid)
                     : gRT->SetVariable(Variable.Name, &Variable.Guid, Attributes, Stored.size(), Stored.data());
  return Status == EFI_WRITE_PROTECTED;
}
