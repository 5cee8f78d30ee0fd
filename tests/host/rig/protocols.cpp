/*
 * Keeps the handle and protocol database behind the boot services, and builds device paths.
 * Installations go through Add, which numbers each instance with a rising serial, logs its GUID
 * and signals the matching registrations. Lookups go through Find and Search, which walk the
 * instances in the order of these serials. The serials also tell a registration what it has not
 * seen yet, and tell the power-on functions which instances came later. Entries sit in lists
 * because handles, keys and interfaces are plain addresses that must stay valid while others come
 * and go.
 */
#include "tests/host/rig/protocols.h"

#include <algorithm>
#include <deque>
#include <list>

#include "platform/uefi/driver_model.h"
#include "tests/host/rig/internal.h"
#include "tests/host/rig/volumes.h"

namespace rig {
namespace {

// One protocol on one handle. A handle has no record of its own: it exists as long as an instance
// names it.
struct INSTANCE {
  EFI_HANDLE Handle;
  EFI_GUID Guid;
  void* Interface;
  UINT64 Serial;
  // Opens without an agent, such as those of HandleProtocol, leave no entry here.
  std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> Openers;
};

struct REGISTRATION {
  EFI_GUID Guid;
  EFI_EVENT Event;
  // The serial of the last instance handed out for this registration. It starts at 0, below every
  // serial, so instances from before the registration are found as well.
  UINT64 LastSerial;
};

struct DATABASE {
  std::list<INSTANCE> Instances;  // by serial
  std::list<REGISTRATION> Registrations;
  // The address of a cell serves as a handle. Cells are never removed, so no handle value is given
  // out twice, and a deque does not move them when it grows at its end.
  std::deque<UINT64> HandleCells;
  std::vector<EFI_GUID> Log;
  // The bytes of installed device paths. The interface pointers lead into them, so they stay even
  // after the protocol is gone.
  std::list<Bytes> Paths;
  // Each event's context points to its action here, so an action must not move or go away.
  std::list<std::function<void()>> GroupActions;
  UINT64 Serial = 0;
  UINT64 PowerOnSerial = 0;  // the last of the firmware's own
  UINTN RegistrationsAtPowerOn = 0;
};

DATABASE& Database() {
  return Lasting<DATABASE>();
}

template <typename Predicate>
INSTANCE* FindIf(Predicate Matches) {
  const auto Found = std::find_if(Database().Instances.begin(), Database().Instances.end(), Matches);
  return Found == Database().Instances.end() ? nullptr : &*Found;
}

// Without a GUID it finds the handle's first instance, which answers whether the handle exists at
// all.
INSTANCE* Find(EFI_HANDLE Handle, const EFI_GUID* Guid) {
  return FindIf([&](const INSTANCE& Each) { return Each.Handle == Handle && (!Guid || Each.Guid == *Guid); });
}

// The instances are in serial order, so the first match is the oldest one unseen. With instances 3
// and 7 of the GUID and a last serial of 3, it is 7.
INSTANCE* NextNew(void* Key) {
  auto& Registration = *static_cast<REGISTRATION*>(Key);
  return FindIf(
      [&](const INSTANCE& Each) { return Each.Guid == Registration.Guid && Each.Serial > Registration.LastSerial; });
}

// Gives the caller an array in pool memory, which the caller has to free.
template <typename Element>
EFI_STATUS HandOut(const std::vector<Element>& Elements, Element** Buffer, UINTN* Count) {
  *Buffer = static_cast<Element*>(PoolCopy(BytesOfElements(Elements)));
  *Count = Elements.size();
  return EFI_SUCCESS;
}

void Add(EFI_HANDLE Handle, const EFI_GUID& Guid, void* Interface) {
  Database().Instances.push_back({Handle, Guid, Interface, ++Database().Serial});
  Database().Log.push_back(Guid);
  // Holds back the notifications until all events are signalled. One that ran within the loop
  // could register or forget a notification and change the list under the iteration.
  RaisedTpl Hold(TPL_HIGH_LEVEL);
  for (const REGISTRATION& Registration : Database().Registrations) {
    if (Registration.Guid == Guid)
      gBS->SignalEvent(Registration.Event);
  }
}

EFI_STATUS InstallInterface(EFI_HANDLE* Handle, const EFI_GUID* Guid, EFI_INTERFACE_TYPE, void* Interface) {
  // A given handle must exist and must not have the protocol yet. So a handle has at most one
  // instance of a GUID, which Find and Search rely on.
  if (*Handle && (!Find(*Handle, nullptr) || Find(*Handle, Guid)))
    return EFI_INVALID_PARAMETER;
  if (!*Handle)
    *Handle = &Database().HandleCells.emplace_back();
  Add(*Handle, *Guid, Interface);
  return EFI_SUCCESS;
}

EFI_STATUS UninstallInterface(EFI_HANDLE Handle, const EFI_GUID* Guid, void* Interface) {
  const INSTANCE* Instance = Find(Handle, Guid);
  // The interface has to match as well, so a caller cannot take away an instance that has been
  // replaced meanwhile.
  if (!Instance || Instance->Interface != Interface)
    return EFI_NOT_FOUND;
  Database().Instances.remove_if([&](const INSTANCE& Each) { return &Each == Instance; });
  return EFI_SUCCESS;
}

// The new interface gets a new serial and an empty list of openers, and its registrations are
// signalled as for a first installation. Add does not ask whether the handle exists, so the handle
// survives even if this was its only protocol.
EFI_STATUS ReinstallInterface(EFI_HANDLE Handle, const EFI_GUID* Guid, void* Old, void* New) {
  const EFI_STATUS Status = UninstallInterface(Handle, Guid, Old);
  if (!EFI_ERROR(Status))
    Add(Handle, *Guid, New);
  return Status;
}

EFI_STATUS OpenProtocol(EFI_HANDLE Handle, const EFI_GUID* Guid, void** Interface, EFI_HANDLE Agent,
                        EFI_HANDLE Controller, UINT32 Attributes) {
  INSTANCE* Instance = Find(Handle, Guid);
  // A known handle that lacks the protocol is unsupported; an unknown handle is an invalid
  // parameter.
  if (!Instance)
    return Find(Handle, nullptr) ? EFI_UNSUPPORTED : EFI_INVALID_PARAMETER;
  if (Interface)
    *Interface = Instance->Interface;
  for (auto& Opener : Instance->Openers) {
    // Only one agent at a time may hold the protocol as a driver. This comes before the check for
    // a repeated open, because the same driver must hear that it has started already instead of
    // having its open counted again.
    if (Attributes & Opener.Attributes & EFI_OPEN_PROTOCOL_BY_DRIVER)
      return Opener.AgentHandle == Agent ? EFI_ALREADY_STARTED : EFI_ACCESS_DENIED;
    // The same agent, controller and attributes share one entry. Three such opens leave one entry
    // with an open count of 3.
    if (Opener.AgentHandle == Agent && Opener.ControllerHandle == Controller && Opener.Attributes == Attributes) {
      ++Opener.OpenCount;
      return EFI_SUCCESS;
    }
  }
  if (Agent)
    Instance->Openers.push_back({Agent, Controller, Attributes, 1});
  return EFI_SUCCESS;
}

EFI_STATUS CloseProtocol(EFI_HANDLE Handle, const EFI_GUID* Guid, EFI_HANDLE Agent, EFI_HANDLE Controller) {
  INSTANCE* Instance = Find(Handle, Guid);
  const auto IsCaller = [&](const auto& Opener) {
    return Opener.AgentHandle == Agent && Opener.ControllerHandle == Controller;
  };
  // Drops all entries of this agent and controller at once, whatever their attributes and open
  // counts. It fails when there was none.
  return Instance && std::erase_if(Instance->Openers, IsCaller) ? EFI_SUCCESS : EFI_NOT_FOUND;
}

// By notification, it yields at most one handle and marks that instance as seen, so a caller
// repeats the call until nothing comes back. The GUID is then taken from the registration. The
// other searches change nothing and return a copy of the handles, which stays usable while
// protocols are installed.
std::vector<EFI_HANDLE> Search(EFI_LOCATE_SEARCH_TYPE Type, const EFI_GUID* Guid, void* Key) {
  std::vector<EFI_HANDLE> Handles;
  if (Type == ByRegisterNotify) {
    if (const INSTANCE* Instance = NextNew(Key)) {
      static_cast<REGISTRATION*>(Key)->LastSerial = Instance->Serial;
      Handles.push_back(Instance->Handle);
    }
    return Handles;
  }
  for (const INSTANCE& Instance : Database().Instances) {
    // For all handles, a handle counts only at its first instance. One with three protocols is
    // therefore listed once.
    if (Type == AllHandles ? Find(Instance.Handle, nullptr) == &Instance : Instance.Guid == *Guid)
      Handles.push_back(Instance.Handle);
  }
  return Handles;
}

EFI_STATUS LocateInterface(const EFI_GUID* Guid, void* Key, void** Interface) {
  // With a key, each call moves on to the next new instance; without one, it returns the oldest
  // instance every time.
  const auto Handles = Search(Key ? ByRegisterNotify : ByProtocol, Guid, Key);
  *Interface = Handles.empty() ? nullptr : Find(Handles[0], Guid)->Interface;
  return Handles.empty() ? EFI_NOT_FOUND : EFI_SUCCESS;
}

// Finds the handle whose path is the longest beginning of the wanted one and moves the caller's
// path past that part. If handles have the paths A and A/B, a search for A/B/C gives the second,
// and C remains. When nothing matches, both the path and the device stay as they were.
EFI_STATUS LocateDevicePath(const EFI_GUID* Guid, const EFI_DEVICE_PATH_PROTOCOL** Path, EFI_HANDLE* Device) {
  if (!*Path)
    return EFI_INVALID_PARAMETER;
  const Bytes Wanted = DevicePath(*Path).WithoutEnd();
  UINTN Longest = 0;
  for (EFI_HANDLE Handle : Search(ByProtocol, Guid, nullptr)) {
    const Bytes Own = DevicePath::Of(Handle).WithoutEnd();
    // Comparing bytes is enough: every node carries its length, so a matching beginning ends
    // between two nodes. An empty path never matches, because its size is not above 0.
    if (Own.size() > Longest && Own.size() <= Wanted.size() && std::equal(Own.begin(), Own.end(), Wanted.begin())) {
      Longest = Own.size();
      *Device = Handle;
    }
  }
  *Path = reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(reinterpret_cast<const UINT8*>(*Path) + Longest);
  return Longest ? EFI_SUCCESS : EFI_NOT_FOUND;
}

// The array is the caller's to free, but the GUIDs that it points to belong to the instances and
// last only as long as they do.
EFI_STATUS ProtocolsPerHandle(EFI_HANDLE Handle, EFI_GUID*** Guids, UINTN* Count) {
  std::vector<EFI_GUID*> Found;
  for (INSTANCE& Instance : Database().Instances) {
    if (Instance.Handle == Handle)
      Found.push_back(&Instance.Guid);
  }
  return Found.empty() ? EFI_INVALID_PARAMETER : HandOut(Found, Guids, Count);
}

// Offers the controller to each driver binding in the order of installation, and starts those that
// support it. One successful start is enough for success. The loop runs over a copy of the
// handles, since a driver may install protocols as it starts.
EFI_STATUS ConnectController(EFI_HANDLE Controller, EFI_HANDLE*, const EFI_DEVICE_PATH_PROTOCOL* Remaining, BOOLEAN) {
  EFI_STATUS Status = EFI_NOT_FOUND;
  for (EFI_HANDLE Handle : Search(ByProtocol, &EFI_DRIVER_BINDING_PROTOCOL::kGuid, nullptr)) {
    auto* Driver = HandleProtocol<EFI_DRIVER_BINDING_PROTOCOL>(Handle);
    if (!EFI_ERROR(Driver->Supported(Driver, Controller, Remaining)) &&
        !EFI_ERROR(Driver->Start(Driver, Controller, Remaining)))
      Status = EFI_SUCCESS;
  }
  return Status;
}

}  // namespace

void ProvideProtocols(EFI_BOOT_SERVICES& Services) {
  Services.InstallProtocolInterface = InstallInterface;
  Services.UninstallProtocolInterface = UninstallInterface;
  Services.ReinstallProtocolInterface = ReinstallInterface;
  Services.OpenProtocol = OpenProtocol;
  Services.CloseProtocol = CloseProtocol;
  Services.LocateProtocol = LocateInterface;
  Services.LocateDevicePath = LocateDevicePath;
  Services.ProtocolsPerHandle = ProtocolsPerHandle;
  Services.ConnectController = ConnectController;
  Services.DisconnectController = [](EFI_HANDLE Controller, EFI_HANDLE, EFI_HANDLE) {
    // As a file system's driver lets go of its volume.
    if (Volume* Disconnected = Volume::Of(Controller))
      Disconnected->Disconnect();
    return EFI_SUCCESS;
  };
  Services.HandleProtocol = [](EFI_HANDLE Handle, const EFI_GUID* Guid, void** Interface) {
    // Without an agent, no opener is recorded, so there is nothing to close.
    return OpenProtocol(Handle, Guid, Interface, nullptr, nullptr, EFI_OPEN_PROTOCOL_BY_HANDLE_PROTOCOL);
  };
  Services.OpenProtocolInformation = [](EFI_HANDLE Handle, const EFI_GUID* Guid,
                                        EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** Entries, UINTN* Count) {
    const INSTANCE* Instance = Find(Handle, Guid);
    return Instance ? HandOut(Instance->Openers, Entries, Count) : EFI_NOT_FOUND;
  };
  Services.RegisterProtocolNotify = [](const EFI_GUID* Guid, EFI_EVENT Event, void** Key) {
    *Key = &Database().Registrations.emplace_back(REGISTRATION{*Guid, Event, 0});
    return EFI_SUCCESS;
  };
  Services.LocateHandle = [](EFI_LOCATE_SEARCH_TYPE Type, const EFI_GUID* Guid, void* Key, UINTN* Size,
                             EFI_HANDLE* Buffer) {
    const auto Handles = Search(Type, Guid, Key);
    return Handles.empty() ? EFI_NOT_FOUND : CopyOut(BytesOfElements(Handles), Size, Buffer);
  };
  Services.LocateHandleBuffer = [](EFI_LOCATE_SEARCH_TYPE Type, const EFI_GUID* Guid, void* Key, UINTN* Count,
                                   EFI_HANDLE** Buffer) {
    const auto Handles = Search(Type, Guid, Key);
    return Handles.empty() ? EFI_NOT_FOUND : HandOut(Handles, Buffer, Count);
  };
}

// Keys that were given out for this event are invalid afterwards.
void ForgetProtocolNotifications(EFI_EVENT Event) {
  Database().Registrations.remove_if([&](const REGISTRATION& Each) { return Each.Event == Event; });
}

// Draws the line for RemoveProtocolsSincePowerOn, so it has to come after the firmware's own
// installations.
void MarkProtocolsAtPowerOn() {
  Database().PowerOnSerial = Database().Serial;
  Database().RegistrationsAtPowerOn = Database().Registrations.size();
}

void RemoveProtocolsSincePowerOn() {
  Database().Instances.remove_if([](const INSTANCE& Each) { return Each.Serial > Database().PowerOnSerial; });
  // The minimum lets the list only shrink. If registrations have been forgotten since, a plain
  // resize could fill it up with blank ones.
  Database().Registrations.resize(std::min(Database().RegistrationsAtPowerOn, Database().Registrations.size()));
}

void RemoveProtocol(const EFI_GUID& Guid) {
  Database().Instances.remove_if([&](const INSTANCE& Each) { return Each.Guid == Guid; });
}

std::vector<EFI_GUID>& InstallLog() {
  return Database().Log;
}

void OnEventGroup(const EFI_GUID& Group, std::function<void()> Action) {
  // It captures nothing, so that it converts to a plain function pointer; the action reaches it
  // through the context.
  const auto Run = [](EFI_EVENT, void* Context) { (*static_cast<std::function<void()>*>(Context))(); };
  EFI_EVENT Event;
  gBS->CreateEventEx(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, Run, &Database().GroupActions.emplace_back(std::move(Action)),
                     &Group, &Event);
}

// Copies the nodes without the end node, so that more can be appended. A null path gives an empty
// one.
DevicePath::DevicePath(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  const EFI_DEVICE_PATH_PROTOCOL* End = Path;
  while (End && !End->IsEnd())
    End = End->Next();
  mNodes.assign(reinterpret_cast<const UINT8*>(Path), reinterpret_cast<const UINT8*>(End));
}

DevicePath DevicePath::Of(EFI_HANDLE Device) {
  return DevicePath(HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(Device));
}

DevicePath DevicePath::Node(UINT8 Type, UINT8 SubType, ByteSpan Body) const {
  // The length in the header includes the header: 4 bytes and a body of 2 make 6.
  const EFI_DEVICE_PATH_PROTOCOL Header{Type, SubType, UINT16(sizeof(Header) + Body.size())};
  DevicePath Longer = *this;
  // Works on a copy, so one path can serve as the start of several.
  for (const ByteSpan Piece : {BytesOf(Header), Body})
    Longer.mNodes.insert(Longer.mNodes.end(), Piece.begin(), Piece.end());
  return Longer;
}

DevicePath DevicePath::Pci(UINT8 Device, UINT8 Function) const {
  constexpr UINT32 kPciRootBridge = 0x0A0341D0;
  const DevicePath Parent = mNodes.empty() ? Node(ACPI_HID_DEVICE_PATH{.HID = kPciRootBridge}) : *this;
  return Parent.Node(PCI_DEVICE_PATH{.Function = Function, .Device = Device});
}

DevicePath DevicePath::Then(const DevicePath& Rest) const {
  DevicePath Longer = *this;
  Longer.mNodes.insert(Longer.mNodes.end(), Rest.mNodes.begin(), Rest.mNodes.end());
  return Longer;
}

DevicePath DevicePath::File(const std::u16string& Name) const {
  return Node(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP, BytesWithTerminator(Name));
}

Bytes DevicePath::WithEnd() const {
  // An end node is a header with an empty body.
  return Node(END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE, {}).mNodes;
}

EFI_HANDLE DevicePath::Install(EFI_HANDLE Handle) const {
  // The bytes move into the database first, because the protocol is only a pointer to them and
  // this object may be a temporary.
  return rig::Install(reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL*>(Database().Paths.emplace_back(WithEnd()).data()),
                      Handle);
}

}  // namespace rig
