// The second chance for a device from which a boot option would not load.
#include <algorithm>

#include "engine/health/driver_health.h"
#include "engine/support/device_paths.h"
#include "engine/support/handles.h"
#include "platform/uefi/driver_health.h"

namespace {

std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> OpenersOfHandle(EFI_HANDLE Handle, UINT32 Attributes) {
  std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> Openers;
  for (const EFI_GUID& Protocol : ProtocolsOnHandle(Handle)) {
    for (const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& Opener : ProtocolOpeners(Handle, Protocol)) {
      if ((Opener.Attributes & Attributes) != 0)
        Openers.push_back(Opener);
    }
  }
  return Openers;
}

// Follows the agents from handle to handle. They may form a cycle, so each is visited once.
bool IsHandleOpenedByDriver(EFI_HANDLE Handle, EFI_HANDLE Target) {
  std::vector<EFI_HANDLE> Reached = {Handle};
  for (UINTN Next = 0; Next < Reached.size(); ++Next) {
    for (const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& Opener :
         OpenersOfHandle(Reached[Next], EFI_OPEN_PROTOCOL_BY_DRIVER | EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER)) {
      if (Opener.AgentHandle == Target || Opener.ControllerHandle == Target)
        return true;
      if (std::find(Reached.begin(), Reached.end(), Opener.AgentHandle) == Reached.end())
        Reached.push_back(Opener.AgentHandle);
    }
  }
  return false;
}

bool HasDriverHealthManager(EFI_HANDLE Device) {
  const HandleList Carriers(EFI_DRIVER_HEALTH_PROTOCOL::kGuid);
  return std::any_of(Carriers.begin(), Carriers.end(),
                     [Device](EFI_HANDLE Carrier) { return IsHandleOpenedByDriver(Carrier, Device); });
}

// Some drivers put the protocol on the device; an ordinary one has it on its own handle.
EFI_DRIVER_HEALTH_PROTOCOL* FindHealthProtocol(EFI_HANDLE Device) {
  if (auto* Health = HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(Device))
    return HasDriverHealthManager(Device) ? Health : nullptr;
  for (const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& Opener : OpenersOfHandle(Device, EFI_OPEN_PROTOCOL_BY_DRIVER)) {
    if (auto* Health = HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(Opener.AgentHandle))
      return Health;
  }
  return nullptr;
}

}  // namespace

EFI_STATUS CheckDeviceDriverHealth(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  EFI_HANDLE Device = LocateDeviceOnPath(EFI_DEVICE_PATH_PROTOCOL::kGuid, Path);
  if (Device == nullptr)
    return EFI_NOT_FOUND;
  EFI_DRIVER_HEALTH_PROTOCOL* Health = FindHealthProtocol(Device);
  if (Health == nullptr)
    return EFI_UNSUPPORTED;

  EFI_DRIVER_HEALTH_STATUS State = EFI_DRIVER_HEALTH_STATUS::Failed;
  const auto Ask = [&] { return Health->GetHealthStatus(Health, Device, nullptr, &State, nullptr, nullptr); };
  if (const EFI_STATUS Status = Ask(); EFI_ERROR(Status))
    return Status;
  if (LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>() == nullptr)
    return EFI_NOT_FOUND;
  if (State == EFI_DRIVER_HEALTH_STATUS::RepairRequired && EFI_ERROR(Health->Repair(Health, Device, nullptr, nullptr)))
    return EFI_UNSUPPORTED;
  return !EFI_ERROR(Ask()) && State == EFI_DRIVER_HEALTH_STATUS::Healthy ? EFI_SUCCESS : EFI_UNSUPPORTED;
}
