// The HII database and its strings.

#include <algorithm>
#include <list>
#include <map>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "tests/host/rig/hii.h"
#include "tests/host/rig/internal.h"
#include "tests/host/rig/protocols.h"

namespace rig {
namespace {

using Database = const EFI_HII_DATABASE_PROTOCOL;
using Strings = const EFI_HII_STRING_PROTOCOL;

constexpr UINT8 kEndBlock = 0x00;
constexpr UINT8 kTextBlock = 0x14;
constexpr UINT8 kSkipBlock = 0x21;
constexpr UINTN kLanguageOffset = 46;

struct LANGUAGE {
  std::string Code;
  std::map<EFI_STRING_ID, std::u16string> Texts;
};

struct LIST {
  EFI_GUID Guid;
  EFI_HANDLE Driver;
  std::vector<Bytes> Packages;
  std::vector<LANGUAGE> Languages;
  EFI_STRING_ID LastStringId = 0;
};

struct LISTENER {
  UINT8 PackageType;
  UINTN NotifyType;
  EFI_HII_DATABASE_NOTIFY Notify;
};

struct HII {
  std::list<LIST> Lists;
  std::list<LIST> Removed;  // kept, so that no later list gets the same handle
  std::list<LISTENER> Listeners;
  UINTN ListsAtPowerOn = 0;
  UINTN ListenersAtPowerOn = 0;
};

HII& Hii() {
  return Lasting<HII>();
}

LIST* FindList(EFI_HII_HANDLE Handle) {
  for (LIST& List : Hii().Lists) {
    if (&List == Handle)
      return &List;
  }
  return nullptr;
}

LANGUAGE* FindLanguage(LIST& List, const CHAR8* Code) {
  for (LANGUAGE& Language : List.Languages) {
    if (Language.Code == Code)
      return &Language;
  }
  return nullptr;
}

UINT8 TypeOf(const Bytes& Package) {
  return Package[3];
}

void Announce(LIST& List, const Bytes& Package, UINTN NotifyType) {
  for (const LISTENER& Listener : std::list(Hii().Listeners)) {
    if (Listener.PackageType == TypeOf(Package) && Listener.NotifyType == NotifyType)
      Listener.Notify(TypeOf(Package), nullptr, reinterpret_cast<const EFI_HII_PACKAGE_HEADER*>(Package.data()), &List,
                      NotifyType);
  }
}

std::optional<std::vector<Bytes>> SplitPackages(const EFI_HII_PACKAGE_LIST_HEADER* Header) {
  ByteReader Reader(Header, Header->PackageLength);
  Reader.Skip(sizeof(*Header));
  std::vector<Bytes> Packages;
  while (!Reader.AtEnd()) {
    const auto Next = ByteReader(Reader).Read<EFI_HII_PACKAGE_HEADER>();
    const ByteSpan Package = Reader.Bytes(Next.Length);
    if (Package.size() < sizeof(Next))
      return std::nullopt;
    if (Next.Type == EFI_HII_PACKAGE_END)
      break;
    Packages.emplace_back(Package.begin(), Package.end());
  }
  return Packages;
}

void ReadStrings(LIST& List, const Bytes& Package) {
  ByteReader Reader(Package);
  Reader.Skip(sizeof(EFI_HII_PACKAGE_HEADER));
  const UINT32 HeaderSize = Reader.U32();
  Reader.Seek(kLanguageOffset);
  LANGUAGE& Language = List.Languages.emplace_back(LANGUAGE{std::string(Reader.AsciiString())});
  Reader.Seek(HeaderSize);
  EFI_STRING_ID Id = 0;
  for (UINT8 Block; (Block = Reader.U8()) != kEndBlock;) {
    if (Block == kTextBlock)
      Language.Texts[++Id] = Reader.Utf16String();
    else if (Block == kSkipBlock)
      Id += Reader.U16();
    else
      Fatal("a string package has a block of an unknown kind");
  }
  List.LastStringId = std::max(List.LastStringId, Id);
}

void AddPackages(LIST& List, const std::vector<Bytes>& Packages, UINTN NotifyType) {
  for (const Bytes& Package : Packages) {
    List.Packages.push_back(Package);
    if (TypeOf(Package) == EFI_HII_PACKAGE_STRINGS)
      ReadStrings(List, Package);
    Announce(List, Package, NotifyType);
  }
}

void RemovePackages(LIST& List, UINT8 Type) {
  for (const Bytes& Package : std::vector(List.Packages)) {
    if (Type == EFI_HII_PACKAGE_TYPE_ALL || TypeOf(Package) == Type) {
      Announce(List, Package, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK);
      std::erase(List.Packages, Package);
    }
  }
  if (Type == EFI_HII_PACKAGE_STRINGS)
    List.Languages.clear();
}

EFI_STATUS NewPackageList(Database*, const EFI_HII_PACKAGE_LIST_HEADER* Header, EFI_HANDLE Driver,
                          EFI_HII_HANDLE* Handle) {
  auto Packages = SplitPackages(Header);
  const auto IsSame = [&](const LIST& List) { return List.Guid == Header->PackageListGuid && List.Driver == Driver; };
  if (!Packages || std::any_of(Hii().Lists.begin(), Hii().Lists.end(), IsSame))
    return EFI_INVALID_PARAMETER;
  if (HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(Driver))
    Packages->push_back(Package(EFI_HII_PACKAGE_DEVICE_PATH, DevicePath::Of(Driver).WithEnd()));
  LIST& List = Hii().Lists.emplace_back(LIST{Header->PackageListGuid, Driver});
  AddPackages(List, *Packages, EFI_HII_DATABASE_NOTIFY_NEW_PACK);
  *Handle = &List;
  return EFI_SUCCESS;
}

EFI_STATUS RemovePackageList(Database*, EFI_HII_HANDLE Handle) {
  auto& Lists = Hii().Lists;
  const auto List = std::find_if(Lists.begin(), Lists.end(), [&](const LIST& Each) { return &Each == Handle; });
  if (List == Lists.end())
    return EFI_NOT_FOUND;
  RemovePackages(*List, EFI_HII_PACKAGE_TYPE_ALL);
  Hii().Removed.splice(Hii().Removed.end(), Lists, List);
  return EFI_SUCCESS;
}

EFI_STATUS UpdatePackageList(Database*, EFI_HII_HANDLE Handle, const EFI_HII_PACKAGE_LIST_HEADER* Header) {
  LIST* List = FindList(Handle);
  const auto Packages = SplitPackages(Header);
  if (!List || !Packages)
    return List ? EFI_INVALID_PARAMETER : EFI_NOT_FOUND;
  for (const Bytes& Package : *Packages)
    RemovePackages(*List, TypeOf(Package));
  AddPackages(*List, *Packages, EFI_HII_DATABASE_NOTIFY_ADD_PACK);
  return EFI_SUCCESS;
}

EFI_STATUS ListPackageLists(Database*, UINT8 Type, const EFI_GUID*, UINTN* Size, EFI_HII_HANDLE* Buffer) {
  const auto HasType = [&](const Bytes& Package) { return TypeOf(Package) == Type; };
  std::vector<EFI_HII_HANDLE> Handles;
  for (LIST& List : Hii().Lists) {
    if (Type == EFI_HII_PACKAGE_TYPE_ALL || std::any_of(List.Packages.begin(), List.Packages.end(), HasType))
      Handles.push_back(&List);
  }
  return Handles.empty() ? EFI_NOT_FOUND : CopyOut(BytesOfElements(Handles), Size, Buffer);
}

// String packages come out as they went in, without later changes.
EFI_STATUS ExportPackageLists(Database*, EFI_HII_HANDLE Handle, UINTN* Size, EFI_HII_PACKAGE_LIST_HEADER* Buffer) {
  ByteWriter Exported;
  for (const LIST& List : Hii().Lists) {
    if (!Handle || Handle == &List)
      Exported.Bytes(PackageList(List.Guid, List.Packages));
  }
  return Exported.Size() ? CopyOut(Exported.Span(), Size, Buffer) : EFI_NOT_FOUND;
}

EFI_STATUS GetPackageListHandle(Database*, EFI_HII_HANDLE Handle, EFI_HANDLE* Driver) {
  const LIST* List = FindList(Handle);
  if (!List)
    return EFI_INVALID_PARAMETER;
  *Driver = List->Driver;
  return EFI_SUCCESS;
}

// The new id gets a blank string in every other language.
EFI_STATUS NewString(Strings*, EFI_HII_HANDLE Handle, EFI_STRING_ID* Id, const CHAR8* Code, const CHAR16*,
                     const CHAR16* Text, const EFI_FONT_INFO*) {
  LIST* List = FindList(Handle);
  if (!List || !Text)
    return List ? EFI_INVALID_PARAMETER : EFI_NOT_FOUND;
  if (!FindLanguage(*List, Code))
    List->Languages.push_back({Code});
  *Id = ++List->LastStringId;
  for (LANGUAGE& Language : List->Languages)
    Language.Texts[*Id] = Language.Code == Code ? Text : u"";
  return EFI_SUCCESS;
}

EFI_STATUS GetString(Strings*, const CHAR8* Code, EFI_HII_HANDLE Handle, EFI_STRING_ID Id, CHAR16* Text, UINTN* Size,
                     EFI_FONT_INFO**) {
  if (!Code || !Handle || Id == 0 || (!Text && *Size))
    return EFI_INVALID_PARAMETER;
  LIST* List = FindList(Handle);
  if (!List)
    return EFI_NOT_FOUND;
  const auto HasString = [&](const LANGUAGE& Language) { return Language.Texts.contains(Id); };
  if (LANGUAGE* Language = FindLanguage(*List, Code); Language && HasString(*Language))
    return CopyOut(BytesWithTerminator(Language->Texts[Id]), Size, Text);
  return std::any_of(List->Languages.begin(), List->Languages.end(), HasString) ? EFI_INVALID_LANGUAGE : EFI_NOT_FOUND;
}

EFI_STATUS SetString(Strings*, EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR8* Code, const CHAR16* Text,
                     const EFI_FONT_INFO*) {
  if (!Code || !Text || Id == 0)
    return EFI_INVALID_PARAMETER;
  LIST* List = FindList(Handle);
  LANGUAGE* Language = List ? FindLanguage(*List, Code) : nullptr;
  if (!Language || Id > List->LastStringId)
    return EFI_NOT_FOUND;
  Language->Texts[Id] = Text;
  return EFI_SUCCESS;
}

EFI_STATUS GetLanguages(Strings*, EFI_HII_HANDLE Handle, CHAR8* Codes, UINTN* Size) {
  const LIST* List = FindList(Handle);
  if (!List || List->Languages.empty())
    return EFI_NOT_FOUND;
  std::string Joined;
  for (const LANGUAGE& Language : List->Languages)
    Joined += (Joined.empty() ? "" : ";") + Language.Code;
  return CopyOut(BytesWithTerminator(Joined), Size, Codes);
}

constinit EFI_HII_DATABASE_PROTOCOL gDatabase{
    .NewPackageList = NewPackageList,
    .RemovePackageList = RemovePackageList,
    .UpdatePackageList = UpdatePackageList,
    .ListPackageLists = ListPackageLists,
    .ExportPackageLists = ExportPackageLists,
    .RegisterPackageNotify =
        [](Database*, UINT8 Type, const EFI_GUID*, EFI_HII_DATABASE_NOTIFY Notify, UINTN NotifyType, EFI_HANDLE* Key) {
          *Key = &Hii().Listeners.emplace_back(LISTENER{Type, NotifyType, Notify});
          return EFI_SUCCESS;
        },
    .UnregisterPackageNotify =
        [](Database*, EFI_HANDLE Key) {
          return Hii().Listeners.remove_if([&](const LISTENER& Each) { return &Each == Key; }) ? EFI_SUCCESS
                                                                                               : EFI_NOT_FOUND;
        },
    .GetPackageListHandle = GetPackageListHandle,
};

constinit EFI_HII_STRING_PROTOCOL gStrings{NewString, GetString, SetString, GetLanguages};

}  // namespace

void InstallHiiDatabase() {
  Install(&gStrings, Install(&gDatabase));
}

Bytes Package(UINT8 Type, ByteSpan Body) {
  return ByteWriter()
      .Write(EFI_HII_PACKAGE_HEADER{UINT32(sizeof(EFI_HII_PACKAGE_HEADER) + Body.size()), Type})
      .Bytes(Body)
      .Take();
}

Bytes StringPackage(const std::string& Language, const std::vector<std::u16string>& Texts) {
  const UINT32 HeaderSize = kLanguageOffset + Language.size() + 1;
  const CHAR16 Windows[16] = {};
  ByteWriter Body;
  Body.U32(HeaderSize).U32(HeaderSize).Write(Windows).U16(1).Bytes(BytesWithTerminator(Language));
  for (const std::u16string& Text : Texts)
    Body.U8(kTextBlock).Utf16String(Text.c_str());
  return Package(EFI_HII_PACKAGE_STRINGS, Body.U8(kEndBlock).Span());
}

Bytes PackageList(const EFI_GUID& Guid, const std::vector<Bytes>& Packages) {
  ByteWriter Body;
  for (const Bytes& Each : Packages)
    Body.Bytes(Each);
  Body.Bytes(Package(EFI_HII_PACKAGE_END, {}));
  return ByteWriter().Write(Guid).U32(sizeof(EFI_HII_PACKAGE_LIST_HEADER) + Body.Size()).Bytes(Body.Span()).Take();
}

EFI_HII_HANDLE AddPackageList(ByteSpan List, EFI_HANDLE Driver) {
  EFI_HII_HANDLE Handle = nullptr;
  NewPackageList(&gDatabase, reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(List.data()), Driver, &Handle);
  return Handle;
}

std::optional<std::u16string> HiiString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const std::string& Code) {
  LIST* List = FindList(Handle);
  LANGUAGE* Language = List ? FindLanguage(*List, Code.c_str()) : nullptr;
  if (!Language || !Language->Texts.contains(Id))
    return std::nullopt;
  return Language->Texts[Id];
}

UINTN HiiStringCount(EFI_HII_HANDLE Handle) {
  return FindList(Handle)->LastStringId;
}

void MarkHiiAtPowerOn() {
  Hii().ListsAtPowerOn = Hii().Lists.size();
  Hii().ListenersAtPowerOn = Hii().Listeners.size();
}

void RemoveHiiSincePowerOn() {
  HII& State = Hii();
  while (State.Lists.size() > State.ListsAtPowerOn)
    State.Removed.splice(State.Removed.end(), State.Lists, std::prev(State.Lists.end()));
  State.Listeners.resize(std::min(State.ListenersAtPowerOn, State.Listeners.size()));
}

}  // namespace rig
