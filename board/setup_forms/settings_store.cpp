#include "board/setup_forms/settings_store.h"

#include <string>

#include "engine/support/config_strings.h"
#include "engine/support/variables.h"
#include "engine/variables/defaults.h"
#include "form_set_data.h"
#include "platform/uefi/hii.h"

namespace board {
namespace {

constexpr std::u16string_view kFirstBlock = u"&OFFSET=";

std::u16string HeaderOf(std::u16string_view Name, const EFI_GUID& Guid) {
  return FormatConfigHeader(Guid, Name, BytesOf(kFormsDevicePath));
}

// Callers write hexadecimal digits in either case.
bool StartsWithHeader(std::u16string_view Text, std::u16string_view Header) {
  const auto Lower = [](CHAR16 Character) {
    return Character >= u'A' && Character <= u'Z' ? Character + 32 : Character;
  };
  for (UINTN Index = 0; Index < Header.size(); ++Index) {
    if (Index == Text.size() || Lower(Text[Index]) != Lower(Header[Index]))
      return false;
  }
  return true;
}

const SETTINGS_STORE* FindRoutedStore(std::u16string_view Configuration) {
  for (const SETTINGS_STORE& Store : form_set::kStores) {
    if (Store.Routed && StartsWithHeader(Configuration, HeaderOf(Store.Name, Store.Guid)))
      return &Store;
  }
  return nullptr;
}

// An operating system may have deleted or resized the variable.
PoolBuffer ReadStore(const SETTINGS_STORE& Store) {
  PoolBuffer Value = ReadVariableAlloc(Store.Name, Store.Guid);
  return Value.size() == Store.Defaults.size() ? std::move(Value) : PoolBuffer::CopyOf(Store.Defaults);
}

EFI_STATUS WriteStore(const SETTINGS_STORE& Store, ByteSpan Value) {
  return gRT->SetVariable(Store.Name, &Store.Guid, Store.Attributes, Value.size(), Value.data());
}

EFI_STATUS BlockToConfig(const CHAR16* Request, ByteSpan Block, const CHAR16** Progress, CHAR16** Results) {
  const auto* Routing = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  return Routing->BlockToConfig(Routing, Request, Block.data(), Block.size(), Results, Progress);
}

EFI_STATUS ConfigToBlock(const CHAR16* Configuration, MutableByteSpan Block, const CHAR16** Progress) {
  const auto* Routing = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  UINTN Size = Block.size();
  return Routing->ConfigToBlock(Routing, Configuration, Block.data(), &Size, Progress);
}

EFI_STATUS DescribeWhole(const CHAR16* Name, const EFI_GUID& Guid, ByteSpan Value, CHAR16** Results) {
  std::u16string Request = HeaderOf(Name, Guid);
  AppendOffsetWidth(Request, 0, Value.size());
  const CHAR16* Progress = nullptr;
  return BlockToConfig(Request.c_str(), Value, &Progress, Results);
}

EFI_STATUS ExtractAllStores(CHAR16** Results) {
  std::u16string All;
  for (const SETTINGS_STORE& Store : form_set::kStores) {
    if (!Store.Routed)
      continue;
    PoolString One;
    if (EFI_STATUS Status = DescribeWhole(Store.Name, Store.Guid, ReadStore(Store).Span(), One.Receive());
        EFI_ERROR(Status))
      return Status;
    All.append(All.empty() ? u"" : u"&").append(One.get());
  }
  PoolString Copy = PoolString::Allocate(All.size() + 1);
  if (!Copy)
    return EFI_OUT_OF_RESOURCES;
  All.copy(Copy.get(), All.size());
  *Results = Copy.release();
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS CreateSettingsStores() {
  for (const SETTINGS_STORE& Store : form_set::kStores) {
    // Without the variable the defaults still apply, so a full or locked flash is no reason to withhold the forms.
    if (ReadVariableAlloc(Store.Name, Store.Guid).size() != Store.Defaults.size())
      WriteStore(Store, Store.Defaults);
  }
  return WriteVariable(kStdDefaultsName, kDefaultStoreGuid, kVolatileBootVariable, form_set::kStandardDefaults);
}

EFI_STATUS ExtractSettings(const CHAR16* Request, const CHAR16** Progress, CHAR16** Results) {
  if (!Progress || !Results)
    return EFI_INVALID_PARAMETER;
  *Progress = Request;
  if (!Request)
    return ExtractAllStores(Results);
  const std::u16string_view Text = Request;
  const SETTINGS_STORE* Store = FindRoutedStore(Text);
  if (!Store)
    return EFI_NOT_FOUND;
  const PoolBuffer Value = ReadStore(*Store);
  if (Text.find(kFirstBlock) != Text.npos)
    return BlockToConfig(Request, Value.Span(), Progress, Results);
  *Progress = Request + Text.size();
  return DescribeWhole(Store->Name, Store->Guid, Value.Span(), Results);
}

EFI_STATUS RouteSettings(const CHAR16* Configuration, const CHAR16** Progress) {
  if (!Configuration || !Progress)
    return EFI_INVALID_PARAMETER;
  *Progress = Configuration;
  const SETTINGS_STORE* Store = FindRoutedStore(Configuration);
  if (!Store)
    return EFI_NOT_FOUND;
  const PoolBuffer Value = ReadStore(*Store);
  if (EFI_STATUS Status = ConfigToBlock(Configuration, Value.Span(), Progress); EFI_ERROR(Status))
    return Status;
  return WriteStore(*Store, Value.Span());
}

EFI_STATUS GetEditedSettings(const CHAR16* Name, const EFI_GUID& Guid, MutableByteSpan Settings) {
  const auto* Browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
  if (!Browser)
    return EFI_NOT_READY;
  std::u16string Text;
  UINTN Size = 0;
  EFI_STATUS Status = Browser->BrowserCallback(Browser, &Size, Text.data(), true, &Guid, Name);
  if (Status == EFI_BUFFER_TOO_SMALL) {
    Text.resize(Size / sizeof(CHAR16));
    Status = Browser->BrowserCallback(Browser, &Size, Text.data(), true, &Guid, Name);
  }
  if (EFI_ERROR(Status))
    return Status;
  const CHAR16* Progress = nullptr;
  return ConfigToBlock((HeaderOf(Name, Guid) + u'&' + Text).c_str(), Settings, &Progress);
}

EFI_STATUS SetEditedSettings(const CHAR16* Name, const EFI_GUID& Guid, ByteSpan Settings) {
  const auto* Browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
  if (!Browser)
    return EFI_NOT_READY;
  PoolString Configuration;
  if (EFI_STATUS Status = DescribeWhole(Name, Guid, Settings, Configuration.Receive()); EFI_ERROR(Status))
    return Status;
  std::u16string Blocks = &Configuration[HeaderOf(Name, Guid).size() + 1];
  UINTN Size = (Blocks.size() + 1) * sizeof(CHAR16);
  return Browser->BrowserCallback(Browser, &Size, Blocks.data(), false, &Guid, Name);
}

}  // namespace board
