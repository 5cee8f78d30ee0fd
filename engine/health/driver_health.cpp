// The health pages: the drivers that report, the controllers of one of them, and what can be done for each.
#include "engine/health/driver_health.h"

#include "engine/support/device_paths.h"
#include "engine/support/hii_strings.h"
#include "engine/support/languages.h"
#include "engine/support/print.h"
#include "engine/support/strings.h"
#include "engine/support/variables.h"
#include "engine/variables/variable_cache.h"
#include "forms/tables/tables.h"
#include "platform/protocols/post_screen.h"
#include "platform/uefi/driver_health.h"
#include "platform/uefi/driver_model.h"
#include "string_ids.h"

namespace {

using HEALTH = EFI_DRIVER_HEALTH_STATUS;

constexpr EFI_GUID kControllerCountGuid = "58279C2D-FB19-466E-B42E-CD437016DC25"_guid;
constexpr UINT32 kControllerCountVariableIndex = 20;
constexpr UINTN kMaxMessages = 15;
constexpr EFI_STRING_ID kStatusTexts[] = {STR_HEALTHY,       STR_REPAIR_REQUIRED,    STR_CONFIGURATION_REQUIRED,
                                          STR_HEALTH_FAILED, STR_RECONNECT_REQUIRED, STR_REBOOT_REQUIRED};

struct DRIVER_HEALTH_NODE {
  EFI_HANDLE Controller = nullptr;
  EFI_HANDLE Child = nullptr;
  HEALTH Status = HEALTH::Healthy;
};

struct HEALTH_REPORT {
  PoolPtr<EFI_DRIVER_HEALTH_HII_MESSAGE> Messages;
  EFI_HII_HANDLE Form = nullptr;
};

EFI_HANDLE gSelectedDriver;
std::vector<DRIVER_HEALTH_NODE> gHealthNodes;

EFI_HANDLE FindHealthDriver(UINTN Position) {
  const HandleList Drivers(EFI_DRIVER_HEALTH_PROTOCOL::kGuid);
  return Position < Drivers.size() ? Drivers[Position] : nullptr;
}

// The protocol is looked up each time, since a reconnect may have unloaded the driver.
bool RefreshStatus(EFI_HANDLE Driver, DRIVER_HEALTH_NODE& Node, HEALTH_REPORT* Report = nullptr) {
  auto* Health = HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(Driver);
  return Health != nullptr && !EFI_ERROR(Health->GetHealthStatus(Health, Node.Controller, Node.Child, &Node.Status,
                                                                 Report ? Report->Messages.Receive() : nullptr,
                                                                 Report ? &Report->Form : nullptr));
}

bool Repair(const DRIVER_HEALTH_NODE& Node) {
  auto* Health = HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(gSelectedDriver);
  return Health != nullptr && !EFI_ERROR(Health->Repair(Health, Node.Controller, Node.Child, nullptr));
}

PoolString WithStatus(const CHAR16* Name, HEALTH Status) {
  const auto Index = static_cast<UINTN>(Status);
  return DuplicateString(
      FormatText(u"%s     %s", Name, GetHiiText(Index < std::size(kStatusTexts) ? kStatusTexts[Index] : STR_UNKNOWN)));
}

// Of the driver itself when the node has no controller. Null when the driver does not say.
const CHAR16* AskForName(EFI_HANDLE Driver, const DRIVER_HEALTH_NODE& Node) {
  auto* Names = HandleProtocol<EFI_COMPONENT_NAME2_PROTOCOL>(Driver);
  if (Names == nullptr || Names->SupportedLanguages == nullptr)
    return nullptr;
  std::string_view Languages = Names->SupportedLanguages;
  const std::string Language(TakeLanguage(Languages));
  const CHAR16* Name = nullptr;
  const EFI_STATUS Status = Node.Controller == nullptr
                                ? Names->GetDriverName(Names, Language.c_str(), &Name)
                                : Names->GetControllerName(Names, Node.Controller, Node.Child, Language.c_str(), &Name);
  return EFI_ERROR(Status) ? nullptr : Name;
}

PoolString PathTextOf(EFI_HANDLE Handle) {
  const auto* Converter = LocateProtocol<EFI_DEVICE_PATH_TO_TEXT_PROTOCOL>();
  const EFI_DEVICE_PATH_PROTOCOL* Path = DevicePathOfHandle(Handle);
  return PoolString(Converter && Path ? Converter->ConvertDevicePathToText(Path, false, true) : nullptr);
}

bool AddDriverHealthNode(EFI_HANDLE Controller, EFI_HANDLE Child) {
  DRIVER_HEALTH_NODE Node = {Controller, Child};
  if (!RefreshStatus(gSelectedDriver, Node))
    return false;
  gHealthNodes.push_back(Node);
  return true;
}

// A driver answers only for what it manages, so only those controllers are asked for children.
void BuildDriverHealthNodes(UINT16 Driver) {
  gHealthNodes.clear();
  gSelectedDriver = FindHealthDriver(Driver);
  const HandleList Handles = HandleList::All();
  for (EFI_HANDLE Controller : Handles) {
    if (!AddDriverHealthNode(Controller, nullptr))
      continue;
    for (EFI_HANDLE Child : Handles)
      AddDriverHealthNode(Controller, Child);
  }
}

std::u16string JoinDriverHealthMessages(const EFI_DRIVER_HEALTH_HII_MESSAGE* Messages) {
  std::u16string Text;
  for (UINTN Index = 0; Messages != nullptr && Index < kMaxMessages && Messages[Index].HiiHandle != nullptr; ++Index) {
    if (Messages[Index].StringId == kInvalidStringId)
      continue;
    if (const PoolString Message = GetHiiString(Messages[Index].HiiHandle, Messages[Index].StringId))
      Text.append(Message.get()).push_back(u'\n');
  }
  return Text;
}

// True for the first button.
bool ShowHealthDialog(const POST_SCREEN_PROTOCOL& Screen, const std::u16string& Text, MESSAGE_BOX_TYPE Type) {
  UINT8 Choice = kMessageBoxNoChoice;
  return !EFI_ERROR(Screen.ShowMessageDialog(GetHiiText(STR_DRIVER_HEALTH).c_str(), Text.c_str(), Type, &Choice)) &&
         Choice == 0;
}

void OfferForm(EFI_HII_HANDLE Form, UINT16 CurrentPage, UINT32* PageToOpen) {
  for (SETUP_PAGE_RECORD* Page : gPageTable) {
    if (Page->HiiHandle == Form) {
      Page->Flags &= ~kPageHidden;
      Page->ParentPage = CurrentPage;
      *PageToOpen = Page->PageId;
      return;
    }
  }
}

void RepairAllAndReset() {
  for (const DRIVER_HEALTH_NODE& Node : gHealthNodes) {
    if (Node.Status == HEALTH::RepairRequired)
      Repair(Node);
  }
  gHealthNodes.clear();
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
}

}  // namespace

PoolString GetDriverHealthText(UINT16 Driver) {
  EFI_HANDLE Handle = FindHealthDriver(Driver);
  if (Handle == nullptr)
    return nullptr;
  DRIVER_HEALTH_NODE Overall;
  const CHAR16* Name = AskForName(Handle, Overall);
  const PoolString Path = Name == nullptr ? PathTextOf(Handle) : nullptr;
  if (Name == nullptr && !Path)
    return DuplicateString(FormatText(GetHiiText(STR_UNNAMED_DRIVER).c_str(), Handle));
  Name = Path ? Path.get() : Name;
  return RefreshStatus(Handle, Overall) ? WithStatus(Name, Overall.Status) : DuplicateString(Name);
}

EFI_STATUS RebuildDriverHealthList(UINT16 Driver) {
  BuildDriverHealthNodes(Driver);
  const EFI_STATUS Status =
      WriteVariable(u"DrvHealthCtrlCnt", kControllerCountGuid, kVolatileBootVariable, UINT64{gHealthNodes.size()});
  RefreshCacheEntry(kControllerCountVariableIndex);
  return Status;
}

PoolString GetControllerHealthText(UINT16 Item) {
  if (Item >= gHealthNodes.size() || !RefreshStatus(gSelectedDriver, gHealthNodes[Item]))
    return nullptr;
  const DRIVER_HEALTH_NODE& Node = gHealthNodes[Item];
  if (const CHAR16* Name = AskForName(gSelectedDriver, Node))
    return WithStatus(Name, Node.Status);
  return WithStatus(FormatText(GetHiiText(STR_UNNAMED_CONTROLLER).c_str(), Node.Controller, Node.Child).c_str(),
                    Node.Status);
}

void RepairDriverHealthItem(UINT16 Item, UINT16 CurrentPage, UINT32* PageToOpen) {
  const auto* Screen = LocateProtocol<POST_SCREEN_PROTOCOL>();
  if (Screen == nullptr || Item >= gHealthNodes.size())
    return;
  DRIVER_HEALTH_NODE& Node = gHealthNodes[Item];
  HEALTH_REPORT Report;
  if ((Node.Status == HEALTH::RepairRequired && !Repair(Node)) || !RefreshStatus(gSelectedDriver, Node, &Report))
    return;
  if (const std::u16string Messages = JoinDriverHealthMessages(Report.Messages.get()); !Messages.empty())
    ShowHealthDialog(*Screen, Messages, kMessageBoxOk);

  if (Node.Status == HEALTH::ConfigurationRequired && Report.Form != nullptr) {
    OfferForm(Report.Form, CurrentPage, PageToOpen);
  } else if (Node.Status == HEALTH::ReconnectRequired &&
             ShowHealthDialog(*Screen, GetHiiText(STR_RECONNECT_QUESTION), kMessageBoxOkCancel)) {
    gBS->DisconnectController(Node.Controller, nullptr, nullptr);
    gBS->ConnectController(Node.Controller, nullptr, nullptr, true);
  } else if (Node.Status == HEALTH::RebootRequired &&
             ShowHealthDialog(*Screen, GetHiiText(STR_REBOOT_QUESTION), kMessageBoxOkCancel)) {
    RepairAllAndReset();
  }
}
