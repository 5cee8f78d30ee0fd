// The image's view of the firmware: the service tables, and typed access to protocols. Every protocol structure
// carries its GUID as kGuid.
#pragma once

#include "platform/uefi/system_table.h"

inline EFI_HANDLE gImageHandle;
inline EFI_SYSTEM_TABLE* gST;
inline EFI_BOOT_SERVICES* gBS;
inline EFI_RUNTIME_SERVICES* gRT;

// Must run before anything else in an image, static constructors included.
inline void AttachToFirmware(EFI_HANDLE Image, EFI_SYSTEM_TABLE* SystemTable) {
  gImageHandle = Image;
  gST = SystemTable;
  gBS = SystemTable->BootServices;
  gRT = SystemTable->RuntimeServices;
}

// The first instance of a protocol, or null.
template <typename Protocol>
Protocol* LocateProtocol(const EFI_GUID& Guid = Protocol::kGuid) {
  void* Interface = nullptr;
  return EFI_ERROR(gBS->LocateProtocol(&Guid, nullptr, &Interface)) ? nullptr : static_cast<Protocol*>(Interface);
}

// The instance on one handle, or null.
template <typename Protocol>
Protocol* HandleProtocol(EFI_HANDLE Handle, const EFI_GUID& Guid = Protocol::kGuid) {
  void* Interface = nullptr;
  return EFI_ERROR(gBS->HandleProtocol(Handle, &Guid, &Interface)) ? nullptr : static_cast<Protocol*>(Interface);
}

// A null Handle receives a new handle.
template <typename Protocol>
EFI_STATUS InstallProtocol(EFI_HANDLE& Handle, Protocol* Interface, const EFI_GUID& Guid = Protocol::kGuid) {
  return gBS->InstallProtocolInterface(&Handle, &Guid, EFI_NATIVE_INTERFACE, Interface);
}

template <typename Protocol>
EFI_STATUS UninstallProtocol(EFI_HANDLE Handle, Protocol* Interface, const EFI_GUID& Guid = Protocol::kGuid) {
  return gBS->UninstallProtocolInterface(Handle, &Guid, Interface);
}

// The handles that carry a protocol, as a range. Empty when there are none.
class HandleList {
 public:
  HandleList() = default;
  explicit HandleList(const EFI_GUID& Protocol) : HandleList(ByProtocol, &Protocol) {}
  static HandleList All() { return {AllHandles, nullptr}; }
  HandleList(const HandleList&) = delete;
  HandleList& operator=(const HandleList&) = delete;
  ~HandleList() {
    if (mHandles)
      gBS->FreePool(mHandles);
  }

  const EFI_HANDLE* begin() const { return mHandles; }
  const EFI_HANDLE* end() const { return mHandles + mCount; }
  UINTN size() const { return mCount; }
  bool empty() const { return mCount == 0; }
  EFI_HANDLE operator[](UINTN Index) const { return mHandles[Index]; }

 private:
  HandleList(EFI_LOCATE_SEARCH_TYPE Search, const EFI_GUID* Protocol) {
    if (EFI_ERROR(gBS->LocateHandleBuffer(Search, Protocol, nullptr, &mCount, &mHandles))) {
      mHandles = nullptr;
      mCount = 0;
    }
  }

  EFI_HANDLE* mHandles = nullptr;
  UINTN mCount = 0;
};

// Holds off notifications up to a level for the length of a scope.
class RaisedTpl {
 public:
  explicit RaisedTpl(EFI_TPL Level) : mPrevious(gBS->RaiseTPL(Level)) {}
  RaisedTpl(const RaisedTpl&) = delete;
  RaisedTpl& operator=(const RaisedTpl&) = delete;
  ~RaisedTpl() { gBS->RestoreTPL(mPrevious); }

 private:
  EFI_TPL mPrevious;
};
