#include "engine/support/handles.h"

#include "platform/memory.h"
#include "platform/uefi/driver_model.h"
#include "platform/uefi/files.h"

namespace {

struct NAME_SOURCE {
  EFI_GUID Protocol;
  const CHAR8* Language;
};

constexpr NAME_SOURCE kNameSources[] = {
    {EFI_COMPONENT_NAME2_PROTOCOL::kGuid, "en-US"},
    {EFI_COMPONENT_NAME2_PROTOCOL::kGuid, "en"},
    {EFI_COMPONENT_NAME2_PROTOCOL::kFirstVersionGuid, "eng"},
};

const CHAR16* AskDriverForName(EFI_HANDLE Driver, EFI_HANDLE Controller, EFI_HANDLE Child) {
  for (const NAME_SOURCE& Source : kNameSources) {
    auto* Names = HandleProtocol<EFI_COMPONENT_NAME2_PROTOCOL>(Driver, Source.Protocol);
    const CHAR16* Name = nullptr;
    if (Names != nullptr && !EFI_ERROR(Names->GetControllerName(Names, Controller, Child, Source.Language, &Name)))
      return Name;
  }
  return nullptr;
}

bool IsManagingOpener(const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& Opener, EFI_HANDLE Child) {
  if (Child == nullptr)
    return (Opener.Attributes & EFI_OPEN_PROTOCOL_BY_DRIVER) != 0;
  return (Opener.Attributes & EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER) != 0 && Opener.ControllerHandle == Child;
}

}  // namespace

std::vector<EFI_GUID> ProtocolsOnHandle(EFI_HANDLE Handle) {
  PoolPtr<EFI_GUID*> Guids;
  UINTN Count = 0;
  std::vector<EFI_GUID> Protocols;
  if (!EFI_ERROR(gBS->ProtocolsPerHandle(Handle, Guids.Receive(), &Count))) {
    for (const EFI_GUID* Guid : std::span(Guids.get(), Count))
      Protocols.push_back(*Guid);
  }
  return Protocols;
}

std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> ProtocolOpeners(EFI_HANDLE Handle, const EFI_GUID& Protocol) {
  PoolPtr<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> Entries;
  UINTN Count = 0;
  if (EFI_ERROR(gBS->OpenProtocolInformation(Handle, &Protocol, Entries.Receive(), &Count)))
    return {};
  return {Entries.get(), Entries.get() + Count};
}

const CHAR16* GetControllerName(EFI_HANDLE Controller, EFI_HANDLE Child, bool* IsChild) {
  if (IsChild != nullptr)
    *IsChild = false;
  for (const EFI_GUID& Protocol : ProtocolsOnHandle(Controller)) {
    // Whoever holds Disk I/O would name the file system instead of the device.
    if (Protocol == EFI_DISK_IO_PROTOCOL::kGuid)
      continue;
    for (const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& Opener : ProtocolOpeners(Controller, Protocol)) {
      if (!IsManagingOpener(Opener, Child))
        continue;
      if (IsChild != nullptr)
        *IsChild = Child != nullptr;
      if (const CHAR16* Name = AskDriverForName(Opener.AgentHandle, Controller, Child))
        return Name;
    }
  }
  return nullptr;
}
