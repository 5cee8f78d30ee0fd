// Handles, protocols and device paths, as a test sets them up and watches them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/services.h"
#include "tests/host/rig/paths.h"

namespace rig {

// Installs on a new handle unless one is given, and returns the handle.
template <typename Protocol>
EFI_HANDLE Install(Protocol* Interface, EFI_HANDLE Handle = nullptr, const EFI_GUID& Guid = Protocol::kGuid) {
  InstallProtocol(Handle, Interface, Guid);
  return Handle;
}

// Takes away every instance, to model a platform without the protocol.
void RemoveProtocol(const EFI_GUID&);

// The GUID of every installation so far, in order. Milestones show here.
std::vector<EFI_GUID>& InstallLog();

// Runs whenever the event group is signalled.
void OnEventGroup(const EFI_GUID& Group, std::function<void()> Action);

// A device path under construction: DevicePath().Pci(0x1F, 2).Node(SATA_DEVICE_PATH{}).File(u"\\a.efi").
class DevicePath {
 public:
  DevicePath() = default;
  explicit DevicePath(const EFI_DEVICE_PATH_PROTOCOL*);
  static DevicePath Of(EFI_HANDLE Device);

  template <typename Record>
  DevicePath Node(const Record& Value) const {
    return Node(Record::kHeader.Type, Record::kHeader.SubType, BytesOf(Value).subspan(sizeof(Record::kHeader)));
  }
  DevicePath Node(UINT8 Type, UINT8 SubType, ByteSpan Body) const;
  DevicePath Pci(UINT8 Device, UINT8 Function) const;  // below the root bridge when the path is empty
  DevicePath File(const std::u16string& Name) const;
  DevicePath Then(const DevicePath& Rest) const;

  Bytes WithEnd() const;
  const Bytes& WithoutEnd() const { return mNodes; }
  EFI_HANDLE Install(EFI_HANDLE Handle = nullptr) const;

 private:
  Bytes mNodes;
};

}  // namespace rig
