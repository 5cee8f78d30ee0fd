#include "forms/browser/page_walks.h"

#include <algorithm>

#include "engine/variables/special_values.h"
#include "engine/variables/variable_cache.h"
#include "forms/storage/config_routing.h"
#include "forms/storage/question_value.h"
#include "forms/tables/tables.h"
#include "platform/uefi/variables.h"

namespace {

// The questions of one variable, so that it is read and written once.
struct VARIABLE_QUESTIONS {
  UINT32 Index;
  std::vector<const SETUP_CONTROL_RECORD*> Questions;
};

void AddQuestion(std::vector<VARIABLE_QUESTIONS>& Variables, const SETUP_CONTROL_RECORD& Control) {
  // The cached forms of the language and the orders are not their stored ones; they have their own ways to storage.
  const SETUP_VARIABLE_RECORD* Variable = GetVariableRecord(Control.VariableIndex);
  if (!Variable || (Variable->Flags & kVariableMemoryOnly) != 0 || IsSpecialVariable(Control.VariableIndex) ||
      GetQuestionWidth(Control) == 0)
    return;
  for (VARIABLE_QUESTIONS& Known : Variables) {
    if (Known.Index == Control.VariableIndex)
      return Known.Questions.push_back(&Control);
  }
  Variables.push_back({Control.VariableIndex, {&Control}});
}

std::vector<VARIABLE_QUESTIONS> CollectQuestions(UINTN FirstPage) {
  std::vector<VARIABLE_QUESTIONS> Variables;
  std::vector<UINTN> Visited = {FirstPage};
  for (UINTN Next = 0; Next < Visited.size(); ++Next) {
    for (const SETUP_CONTROL_RECORD* Control : GetPageControls(Visited[Next])) {
      if (!Control->IsSubmenu())
        AddQuestion(Variables, *Control);
      else if (std::find(Visited.begin(), Visited.end(), Control->TargetPage) == Visited.end())
        Visited.push_back(Control->TargetPage);
    }
  }
  return Variables;
}

// Not WriteVariableByIndex, which would reload the cache entry and lose the edits made on other pages.
EFI_STATUS WriteQuestions(const VARIABLE_QUESTIONS& Part) {
  const SETUP_VARIABLE_RECORD& Variable = gVariableTable[Part.Index];
  if ((Variable.Flags & kVariableReadOnly) != 0)
    return EFI_SUCCESS;
  PoolBuffer Stored = ReadVariableByIndex(Part.Index);
  if (Stored.empty())
    return EFI_SUCCESS;
  for (const SETUP_CONTROL_RECORD* Question : Part.Questions) {
    const std::vector<UINT8> Value = GetQuestionBytes(*Question);
    const UINTN End = Question->VariableOffset + Value.size();
    if (End > Stored.size() && !Stored.Resize(End))
      return EFI_OUT_OF_RESOURCES;
    std::copy(Value.begin(), Value.end(), Stored.begin() + Question->VariableOffset);
  }
  if (!IsDirectVariable(Part.Index))
    return RouteQuestionStorage(Variable, Stored.Span());
  const UINT32 Attributes = Variable.Attributes != 0 ? Variable.Attributes : kStoredRuntimeVariable;
  return gRT->SetVariable(Variable.Name, &Variable.Guid, Attributes, Stored.size(), Stored.data());
}

}  // namespace

EFI_STATUS WritePageQuestions(UINTN PageIndex) {
  EFI_STATUS Result = GetPageRecord(PageIndex) ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
  for (const VARIABLE_QUESTIONS& Part : CollectQuestions(PageIndex))
    KeepFirstFailure(Result, WriteQuestions(Part));
  return Result;
}

EFI_STATUS ReloadPageQuestions(UINTN PageIndex) {
  EFI_STATUS Result = GetPageRecord(PageIndex) ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
  for (const VARIABLE_QUESTIONS& Part : CollectQuestions(PageIndex)) {
    const PoolBuffer Stored = ReadVariableByIndex(Part.Index);
    for (const SETUP_CONTROL_RECORD* Question : Part.Questions) {
      if (Question->VariableOffset + GetQuestionWidth(*Question) <= Stored.size())
        KeepFirstFailure(
            Result, WriteQuestionBytes(gVariableCache, *Question, Stored.Span().subspan(Question->VariableOffset)));
    }
  }
  return Result;
}
