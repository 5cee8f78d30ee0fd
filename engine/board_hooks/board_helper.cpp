#include "engine/board_hooks/board_helper.h"

#include "engine/board_hooks/board_hooks.h"
#include "engine/graphical_setup.h"
#include "engine/input/string_step_key.h"
#include "engine/support/events.h"
#include "engine/support/hii_strings.h"
#include "engine/support/strings.h"
#include "engine/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "forms/tables/tables.h"
#include "platform/protocols/board_helper.h"
#include "platform/protocols/post_screen.h"

namespace {

static_assert(sizeof(VARIABLE_CACHE_ENTRY) == sizeof(BOARD_CACHED_VARIABLE));

// The variable table in its stored form, as last handed out.
std::vector<UINT32> gPublishedVariables;

VARIABLE_CACHE_ENTRY* FindCacheEntry(const CHAR16* Name, const EFI_GUID& Guid) {
  for (UINTN Index = 0; Index < gVariableTable.size() && Index < gVariableCache.size(); ++Index) {
    if (gVariableTable[Index].Guid == Guid && TextView(Name) == gVariableTable[Index].Name)
      return &gVariableCache[Index];
  }
  return nullptr;
}

EFI_STATUS GetVariableTables(BOARD_VARIABLE_TABLES* Tables) {
  if (!Tables)
    return EFI_INVALID_PARAMETER;
  const ByteSpan Records = BytesOfElements(gVariableTable);
  const UINTN HeadWords = (gVariableTable.size() + 2) & ~UINTN{1};  // keeps the records' pointers aligned
  gPublishedVariables.resize(HeadWords + Records.size() / sizeof(UINT32));
  gPublishedVariables[0] = gVariableTable.size();
  for (UINTN Index = 0; Index < gVariableTable.size(); ++Index)
    gPublishedVariables[Index + 1] = HeadWords * sizeof(UINT32) + Index * sizeof(SETUP_VARIABLE_RECORD);
  std::memcpy(gPublishedVariables.data() + HeadWords, Records.data(), Records.size());
  *Tables = {reinterpret_cast<BOARD_CACHED_VARIABLE*>(gVariableCache.data()), gPublishedVariables.data()};
  return EFI_SUCCESS;
}

void* BoardReadVariable(UINT32 Index, UINTN* Size) {
  PoolBuffer Value = ReadVariableByIndex(Index);
  if (Size)
    *Size = Value.size();
  return Value.release();
}

UINT8 BoardShowMessageBox(const MESSAGE_BOX_REQUEST* Request, UINT8 Type) {
  const auto* Screen = LocateProtocol<POST_SCREEN_PROTOCOL>();
  if (!Screen || !Request)
    return kMessageBoxNoChoice;
  UINT8 Choice = kMessageBoxNoChoice;
  const EFI_STATUS Status =
      Screen->ShowMessageDialog(GetHiiText(Request->Strings, Request->Title).c_str(),
                                GetHiiText(Request->Strings, Request->Text).c_str(), Type, &Choice);
  return EFI_ERROR(Status) ? kMessageBoxNoChoice : Choice;
}

EFI_STATUS BoardFindVariable(const CHAR16* Name, const EFI_GUID* Guid, void** Data, UINTN* Size) {
  const VARIABLE_CACHE_ENTRY* Entry = Guid ? FindCacheEntry(Name, *Guid) : nullptr;
  if (!Entry)
    return EFI_NOT_FOUND;
  if (Data)
    *Data = Entry->data();
  if (Size)
    *Size = Entry->size();
  return EFI_SUCCESS;
}

BOARD_HELPER_PROTOCOL gBoardHelper = {
    .GetVariableTables = GetVariableTables,
    .WriteVariableByIndex = WriteVariableByIndex,
    .ReadVariableByIndex = BoardReadVariable,
    .BoardShowMessageBox = BoardShowMessageBox,
    .BoardFindVariable = BoardFindVariable,
    .BoardGetValue = [] { return gStringStepKey; },
    .Reserved = []() -> UINT64 { return 0; },
    .BoardRunTextBox = RunTextBox,
    .RunOcProfilePage = RunOcProfilePage,
    .BoardLoadStdDefaults = [] { LoadDefaultValues(gStdDefaults); },
};

}  // namespace

MutableByteSpan FindCachedVariable(const CHAR16* Name, const EFI_GUID& Guid) {
  const VARIABLE_CACHE_ENTRY* Entry = FindCacheEntry(Name, Guid);
  return Entry ? Entry->Span() : MutableByteSpan();
}

void InstallBoardHelperProtocol() {
  InstallProtocol(gImageHandle, &gBoardHelper);  // fails harmlessly from the second time on
  SignalProtocolEvent(kBoardHelperReadyGuid);
}
