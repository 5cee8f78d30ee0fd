// Walking and building device paths. Every walk stops at a node that cannot be real, so a damaged path ends early.
#pragma once

#include <string_view>

#include "platform/memory.h"
#include "platform/uefi/device_path.h"

using DevicePathPtr = PoolPtr<EFI_DEVICE_PATH_PROTOCOL>;

// The nodes of a path (which may be null) without its end node, for a range-based for.
class DevicePathNodes {
 public:
  struct END {};

  explicit DevicePathNodes(const EFI_DEVICE_PATH_PROTOCOL* Path) : mNode(Path) {}

  DevicePathNodes begin() const { return *this; }
  END end() const { return {}; }
  const EFI_DEVICE_PATH_PROTOCOL& operator*() const { return *mNode; }
  void operator++();
  bool operator==(END) const;

 private:
  const EFI_DEVICE_PATH_PROTOCOL* mNode;
};

// Whether the bytes begin with well-formed nodes and an end node. Check any path from a variable with this first.
bool IsValidDevicePath(ByteSpan Bytes);

// With the end node; 0 for null. For a damaged path, the bytes in front of the damage.
UINTN DevicePathByteLength(const EFI_DEVICE_PATH_PROTOCOL* Path);

// The same bytes as a span.
inline ByteSpan DevicePathBytes(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  return {reinterpret_cast<const UINT8*>(Path), DevicePathByteLength(Path)};
}

// Null when the handle has none.
const EFI_DEVICE_PATH_PROTOCOL* DevicePathOfHandle(EFI_HANDLE Handle);

// The handle with the protocol that is nearest to the path's end, or null. Rest receives what it leaves of the path.
EFI_HANDLE LocateDeviceOnPath(const EFI_GUID& Protocol, const EFI_DEVICE_PATH_PROTOCOL* Path,
                              const EFI_DEVICE_PATH_PROTOCOL** Rest = nullptr);

// These give null when the pool is exhausted. A null argument counts as an empty path.
DevicePathPtr CopyDevicePath(const EFI_DEVICE_PATH_PROTOCOL* Path);
DevicePathPtr AppendDevicePathAlloc(const EFI_DEVICE_PATH_PROTOCOL* First, const EFI_DEVICE_PATH_PROTOCOL* Second);
DevicePathPtr DevicePathWithNode(const EFI_DEVICE_PATH_PROTOCOL* Path, const EFI_DEVICE_PATH_PROTOCOL* Node);
// The path of a file on a device, or the file node alone without one.
DevicePathPtr FilePathDevicePath(EFI_HANDLE Device, std::u16string_view FileName);
// The path without its last node. Null for an empty one.
DevicePathPtr ParentDevicePath(const EFI_DEVICE_PATH_PROTOCOL* Path);

// Null for an empty path.
const EFI_DEVICE_PATH_PROTOCOL* LastDevicePathNode(const EFI_DEVICE_PATH_PROTOCOL* Path);
