#include "engine/support/device_paths.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace {

bool IsSoundNode(const EFI_DEVICE_PATH_PROTOCOL& Node) {
  return Node.Type != 0 && Node.Length >= sizeof(Node);
}

ByteSpan BytesFrom(const EFI_DEVICE_PATH_PROTOCOL* Node, UINTN Size) {
  return {reinterpret_cast<const UINT8*>(Node), Size};
}

// The nodes in front of the end node, or of the damage.
ByteSpan PathBody(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  UINTN Size = 0;
  for (const EFI_DEVICE_PATH_PROTOCOL& Node : DevicePathNodes(Path))
    Size += Node.Length;
  return BytesFrom(Path, Size);
}

DevicePathPtr JoinNodes(ByteSpan First, ByteSpan Second = {}) {
  PoolBuffer Path = PoolBuffer::CopyOf(ByteWriter().Bytes(First).Bytes(Second).Write(kEndOfDevicePath).Span());
  return DevicePathPtr(reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL*>(Path.release()));
}

}  // namespace

void DevicePathNodes::operator++() {
  mNode = mNode->Next();
}

bool DevicePathNodes::operator==(END) const {
  return mNode == nullptr || !IsSoundNode(*mNode) || mNode->IsEnd();
}

bool IsValidDevicePath(ByteSpan Bytes) {
  ByteReader Reader(Bytes);
  for (;;) {
    const auto Node = Reader.Read<EFI_DEVICE_PATH_PROTOCOL>();
    if (!IsSoundNode(Node))
      return false;
    Reader.Skip(Node.Length - sizeof(Node));
    if (Node.IsEnd())
      return Reader.Ok();
  }
}

UINTN DevicePathByteLength(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  if (Path == nullptr)
    return 0;
  const EFI_DEVICE_PATH_PROTOCOL* Last = LastDevicePathNode(Path);
  const bool Ended = IsSoundNode(Last != nullptr ? *Last->Next() : *Path);
  return PathBody(Path).size() + (Ended ? sizeof(kEndOfDevicePath) : 0);
}

const EFI_DEVICE_PATH_PROTOCOL* DevicePathOfHandle(EFI_HANDLE Handle) {
  return HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(Handle);
}

EFI_HANDLE LocateDeviceOnPath(const EFI_GUID& Protocol, const EFI_DEVICE_PATH_PROTOCOL* Path,
                              const EFI_DEVICE_PATH_PROTOCOL** Rest) {
  EFI_HANDLE Device = nullptr;
  if (Path == nullptr || EFI_ERROR(gBS->LocateDevicePath(&Protocol, &Path, &Device)))
    return nullptr;
  if (Rest != nullptr)
    *Rest = Path;
  return Device;
}

DevicePathPtr CopyDevicePath(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  return JoinNodes(PathBody(Path));
}

DevicePathPtr AppendDevicePathAlloc(const EFI_DEVICE_PATH_PROTOCOL* First, const EFI_DEVICE_PATH_PROTOCOL* Second) {
  return JoinNodes(PathBody(First), PathBody(Second));
}

DevicePathPtr DevicePathWithNode(const EFI_DEVICE_PATH_PROTOCOL* Path, const EFI_DEVICE_PATH_PROTOCOL* Node) {
  return JoinNodes(PathBody(Path), Node != nullptr && IsSoundNode(*Node) ? BytesFrom(Node, Node->Length) : ByteSpan());
}

DevicePathPtr FilePathDevicePath(EFI_HANDLE Device, std::u16string_view FileName) {
  const UINTN NodeSize = sizeof(EFI_DEVICE_PATH_PROTOCOL) + (FileName.size() + 1) * sizeof(CHAR16);
  if (NodeSize > UINT16_MAX)
    return nullptr;
  ByteWriter Node;
  Node.U8(MEDIA_DEVICE_PATH)
      .U8(MEDIA_FILEPATH_DP)
      .U16(static_cast<UINT16>(NodeSize))
      .Bytes(BytesOfElements(FileName))
      .U16(0);
  return JoinNodes(PathBody(Device != nullptr ? DevicePathOfHandle(Device) : nullptr), Node.Span());
}

DevicePathPtr ParentDevicePath(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  const EFI_DEVICE_PATH_PROTOCOL* Last = LastDevicePathNode(Path);
  return Last != nullptr ? JoinNodes(BytesFrom(Path, PathBody(Path).size() - Last->Length)) : nullptr;
}

const EFI_DEVICE_PATH_PROTOCOL* LastDevicePathNode(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  const EFI_DEVICE_PATH_PROTOCOL* Last = nullptr;
  for (const EFI_DEVICE_PATH_PROTOCOL& Node : DevicePathNodes(Path))
    Last = &Node;
  return Last;
}
