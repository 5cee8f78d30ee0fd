#include "forms/browser/form_browser.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/graphical_setup.h"
#include "engine/post/consoles.h"
#include "engine/post/version_strings.h"
#include "engine/support/events.h"
#include "engine/support/hii_strings.h"
#include "engine/support/strings.h"
#include "engine/variables/special_values.h"
#include "engine/variables/variable_cache.h"
#include "forms/browser/browsing_context.h"
#include "forms/loader/package_changes.h"
#include "forms/parser/form_set_source.h"
#include "forms/storage/config_routing.h"
#include "forms/tables/tables.h"
#include "forms/text_application.h"
#include "platform/protocols/post_screen.h"
#include "platform/uefi/console.h"
#include "string_ids.h"

std::vector<EFI_HII_HANDLE> gSendFormHandles;
std::optional<EFI_GUID> gSendFormGuid;

namespace {

EFI_STATUS RunSetupForCaller(std::span<const EFI_HII_HANDLE> Handles, const EFI_GUID* FormSetGuid) {
  // Each runs once, and the keyboard may have come later than the screen.
  EnsurePostScreen();
  CheckPasswordAndStartHotKeyPoll();
  gSendFormGuid = FormSetGuid ? std::optional(*FormSetGuid) : std::nullopt;
  for (const EFI_HII_HANDLE Handle : Handles) {
    if (ExportFormSet(Handle))
      gSendFormHandles.push_back(Handle);
  }
  if (gSendFormHandles.empty())
    return EFI_NOT_FOUND;

  EnsureVariableCache();
  const ApplicationTplScope Tpl;
  SetVersionStrings();
  if (gST->ConIn)
    gST->ConIn->Reset(gST->ConIn, false);
  const bool SetupWasRequested = gSetupRequested;
  CloseEventAndClear(&gHotKeyPollEvent);
  const EFI_STATUS Status = EnterGraphicalSetup();
  gSetupRequested = SetupWasRequested;
  gSendFormHandles.clear();
  return Status;
}

// A reset that setup asks for happens before this returns, so there is never an action to request of the caller.
EFI_STATUS SendForm(const EFI_FORM_BROWSER2_PROTOCOL*, EFI_HII_HANDLE* Handles, UINTN HandleCount,
                    const EFI_GUID* FormSetGuid, EFI_FORM_ID, const EFI_SCREEN_DESCRIPTOR*,
                    EFI_BROWSER_ACTION_REQUEST*) {
  if (gTextApplication || gInSetup) {
    if (const auto* PostScreen = LocateProtocol<POST_SCREEN_PROTOCOL>())
      PostScreen->ShowMessageDialog(GetHiiText(STR_SEND_FORM_UNSUPPORTED).c_str(),
                                    GetHiiText(STR_SEND_FORM_NESTED).c_str(), kMessageBoxOk, nullptr);
    return EFI_UNSUPPORTED;
  }
  const EFI_STATUS Status =
      Handles && HandleCount != 0 ? RunSetupForCaller({Handles, HandleCount}, FormSetGuid) : EFI_INVALID_PARAMETER;
  DropPackageNotifications();
  FreeVariableBaseCache();
  return Status;
}

// The store of that name that belongs to the driver being called, else the last of that name.
std::optional<UINT32> FindBufferStore(const EFI_GUID& Guid, const CHAR16* Name) {
  const BROWSING_CONTEXT* Context = BROWSING_CONTEXT::Current();
  std::optional<UINT32> Found;
  for (UINT32 Index = 0; Name && Index < gVariableTable.size(); ++Index) {
    const SETUP_VARIABLE_RECORD& Variable = gVariableTable[Index];
    if (Variable.Guid != Guid || TextView(Variable.Name) != Name ||
        (Variable.Flags & (kVariableEfiStore | kVariableNameValue)) != 0)
      continue;
    Found = Index;
    if (Context && Variable.HiiHandle == Context->HiiHandle)
      break;
  }
  return Found;
}

// The store of the question being asked about. One without a store, such as a "commit" action, stands for the first
// store of its form set: variable 0 is the board's, and no business of another driver.
std::optional<UINT32> FindImpliedStore(const BROWSING_CONTEXT* Context) {
  const FORM_SET_SOURCE* Source = Context ? FindFormSetSource(Context->HiiHandle) : nullptr;
  if (!Source || Source->VarStores.empty())
    return std::nullopt;
  for (const auto& Store : Source->VarStores) {
    if (Store.VariableIndex == Context->VariableIndex)
      return Store.VariableIndex;
  }
  const SETUP_VARIABLE_RECORD* Variable = GetVariableRecord(Context->VariableIndex);
  const bool IsNamedByQuestion = Variable && Variable->NameId != 0;
  return IsNamedByQuestion ? static_cast<UINT32>(Context->VariableIndex) : Source->VarStores.front().VariableIndex;
}

EFI_STATUS ExtractBrowserConfig(ByteSpan Store, UINTN& ResultsSize, CHAR16* Results) {
  const std::u16string Config = FormatConfigBlock(Store);
  const UINTN Room = std::exchange(ResultsSize, (Config.size() + 1) * sizeof(CHAR16));
  if (Room < ResultsSize)
    return EFI_BUFFER_TOO_SMALL;
  std::copy_n(Config.c_str(), Config.size() + 1, Results);
  return EFI_SUCCESS;
}

EFI_STATUS StoreBrowserConfig(UINT32 Index, MutableByteSpan Store, const CHAR16* Config) {
  if (!Config)
    return EFI_INVALID_PARAMETER;
  if (const EFI_STATUS Status = ParseConfigValue(Store, Config); EFI_ERROR(Status))
    return Status;
  if (!IsSpecialVariable(Index))
    return SetCachedValue(Index, 0, Store.size(), Store.data());
  // These are whole stored values already, not the choice of one question that SetCachedValue would take them for.
  gVariablesChanged = true;
  return WriteCachedRange(gVariableCache, Index, 0, Store.size(), Store.data());
}

EFI_STATUS BrowserCallback(const EFI_FORM_BROWSER2_PROTOCOL*, UINTN* ResultsSize, CHAR16* Results, BOOLEAN Retrieve,
                           const EFI_GUID* VariableGuid, const CHAR16* VariableName) {
  const BROWSING_CONTEXT* Context = BROWSING_CONTEXT::Current();
  if (!gBrowserActionRunning && !Context)
    return EFI_UNSUPPORTED;
  if (!ResultsSize || (*ResultsSize != 0 && !Results))
    return EFI_INVALID_PARAMETER;

  const std::optional<UINT32> Index =
      VariableGuid ? FindBufferStore(*VariableGuid, VariableName) : FindImpliedStore(Context);
  if (!Index)
    return EFI_NOT_FOUND;
  const SETUP_VARIABLE_RECORD* Variable = GetVariableRecord(*Index);
  if ((Variable->Flags & (kVariableEfiStore | kVariableNameValue)) != 0)
    return (Variable->Flags & kVariableEfiStore) != 0 ? EFI_INVALID_PARAMETER : EFI_UNSUPPORTED;

  // A driver that is being asked for its store may ask back; storage must not be read again from here.
  const bool MayReadStorage = !Context || !Context->IsStorageAccess;
  PoolBuffer Store = MayReadStorage ? ReadVariableIntoCache(*Index) : CopyCachedVariable(*Index);
  const UINTN Size = Variable->Size != 0 ? Variable->Size : Store.size();
  if (Size == 0)
    return EFI_NOT_FOUND;
  if (Store.size() < Size && !Store.Resize(Size))
    return EFI_OUT_OF_RESOURCES;
  return Retrieve ? ExtractBrowserConfig(Store.Span().first(Size), *ResultsSize, Results)
                  : StoreBrowserConfig(*Index, Store.Span(), Results);
}

}  // namespace

EFI_FORM_BROWSER2_PROTOCOL gFormBrowser = {SendForm, BrowserCallback};

void RemoveForeignFormBrowser() {
  const HandleList Browsers(EFI_FORM_BROWSER2_PROTOCOL::kGuid);
  if (!Browsers.empty())
    UninstallProtocol(Browsers[0], HandleProtocol<EFI_FORM_BROWSER2_PROTOCOL>(Browsers[0]));
}
