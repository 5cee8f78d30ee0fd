#include "update/utility/update_page.h"

#include "engine/board_hooks/board_helper.h"
#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "engine/support/variables.h"
#include "gsetup/bridge/view.h"
#include "gsetup/dialogs/confirm_dialog.h"
#include "gsetup/dialogs/progress_box.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/session/hand_off.h"
#include "gsetup/update_utility.h"
#include "gsetup/volumes/folder_browser.h"
#include "platform/protocols/post_screen.h"
#include "platform/protocols/setup_variable.h"
#include "toolkit/core/loop.h"
#include "toolkit/core/timer.h"
#include "toolkit/widgets/label_widget.h"
#include "update/flash/flash_road.h"
#include "update/net/http/zip_archive.h"
#include "update/utility/update_page_layout.h"

namespace {

using Layout = UpdatePageLayout;

constexpr EXTENSION_PAIR kImageExtension{u".cap", u".CAP"};
// How often the lists look for a stick that was plugged in or pulled out, in timer ticks.
constexpr UINT32 kMediaCheckTicks = 5;
// A percentage above 100 shows the box without a bar.
constexpr UINT8 kNoPercent = 0xFF;

struct UTILITY {
  FolderBrowser Browser{kImageExtension};
  CTimer MediaWatch;
  UINTN Drive = 0;
  std::optional<FIRMWARE_INFO> NewFirmware;
  std::u16string FileName;  // on the path line
  UINTN Percent = 0;
  UpdateMethod Method = UpdateMethod::None;
};

ItemScreen gUpdatePage;
ItemScreen gMethodPopup;
WeakNode gSavedPage;
std::optional<UTILITY> gUtility;

SETUP_VARIABLE ReadStoredSetup() {
  return ReadVariable<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid).value_or(SETUP_VARIABLE{});
}

bool Ask(UINT16 Title, UINT16 Question) {
  return RunMessageBox(GetHiiText(Title), GetHiiText(Question), kMessageBoxYesNo) == kChoiceOk;
}

ITEM_CONTENT FirmwareLineOf(const FIRMWARE_INFO& Info, const ITEM_NODE& Item) {
  switch (FirmwareLine(Item.Definition.Data.Argument)) {
    case FirmwareLine::Model: return TextContent(GetHiiText(STR_FIRMWARE_MODEL) + Info.Model);
    case FirmwareLine::Version: return TextContent(GetHiiText(STR_FIRMWARE_VERSION) + Info.Version);
    case FirmwareLine::Date: return TextContent(GetHiiText(STR_FIRMWARE_DATE) + Info.Date);
  }
  return {};
}

void SetFlashPageMode(bool InProgress) {
  gUpdatePage[Layout::HelpGroup].SetState(InProgress ? ItemState::Hidden : ItemState::Normal);
  gUpdatePage[Layout::ProgressGroup].SetState(InProgress ? ItemState::Normal : ItemState::Hidden);
}

// Without a drive the drive and folder lists are hidden, until a stick comes.
bool HasDrives() {
  const VOLUME_TABLE& Volumes = gUtility->Browser.Volumes();
  return !Volumes.All.empty() || !Volumes.Unreadable.empty();
}

bool ShowsDriveLists() {
  return gUpdatePage[Layout::Drives].Definition.Data.State != ItemState::Hidden;
}

void ShowDriveLists(bool Shown) {
  for (const NodeId Id : {Layout::Drives, Layout::Files})
    gUpdatePage[Id].SetState(Shown ? ItemState::Normal : ItemState::Hidden);
}

void BuildFlashUtilityPage() {
  gUpdatePage.Build<Layout>();
  if (ReadStoredSetup().HideTitlePicture)
    gUpdatePage.Remove(Layout::TitlePicture);
  const auto& Volumes = gUtility->Browser.Volumes().All;
  if (!Volumes.empty())
    gUtility->Browser.Open(Volumes[0].Name);
  ShowDriveLists(HasDrives());
  SetFlashPageMode(false);
}

// An empty list cannot take the focus.
void ShowFolder() {
  gUtility->FileName.clear();
  gUpdatePage[Layout::Files].Mark(DirtyLevel::Widgets);
  gUpdatePage.Refresh();
  gUpdatePage.Show(gUtility->Browser.Rows().empty() ? Layout::Drives : Layout::Files);
}

// Not while a handler waits in a box, since it may hold a path by its volume number. A stick that comes while no folder
// is open, since there was no drive or the open folder's drive went, is opened as when the utility starts.
void FollowMediaChanges() {
  if (IsModalLoopRunning() || !gUtility->Browser.FollowVolumes())
    return;
  if (const auto& Volumes = gUtility->Browser.Volumes().All; !gUtility->Browser.FolderVolume() && !Volumes.empty())
    gUtility->Browser.Open(Volumes[0].Name);
  if (HasDrives())
    ShowDriveLists(true);
  gUtility->Drive = gUtility->Browser.FolderVolume().value_or(0);
  gUpdatePage[Layout::Drives].Mark(DirtyLevel::Widgets);
  if (gUpdatePage.IsShown())
    ShowFolder();
  else
    gUpdatePage.Refresh();
}

// New firmware changes what a trusted platform module measures, and an encrypted drive then asks for its recovery key.
// The cache has the module's present state, but does not exist in the flash-update and recovery modes.
bool AcceptsEncryptionNotice() {
  const SETUP_VARIABLE Stored = ReadStoredSetup();
  const auto* Cached = FindCachedVariable<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
  const bool ModuleInUse = (Cached ? *Cached : Stored).Tpm.DeviceMissing == 0 && Stored.Tpm.Active == 1;
  return !ModuleInUse || Ask(STR_ENCRYPTION_NOTICE_TITLE, STR_ENCRYPTION_NOTICE);
}

void SetUpdateMethod(UpdateMethod Method) {
  gUtility->Method = Method;
  for (const NodeId Id : {UpdateMethodLayout::ViaStorage, UpdateMethodLayout::ViaInternet})
    ChoiceButton::Mark(gMethodPopup[Id], static_cast<UINTN>(Method));
}

void BuildUpdateMethodPage() {
  gMethodPopup.Build<UpdateMethodLayout>();
  SetUpdateMethod(UpdateMethod::None);
}

}  // namespace

void RunFlashUtility() {
  WriteVariable(kEnterUpdateVariableName, kEnterUpdateVariableGuid, kStoredBootVariable, UINT8{0});
  if (!gUpdatePage.IsMain())
    gSavedPage = GetMainTree();
  gUtility.emplace();
  BuildFlashUtilityPage();
  gUpdatePage.ShowAsMain();
  gUtility->MediaWatch.Start(kMediaCheckTicks, FollowMediaChanges);

  const BOOT_MODE Mode = GetBootMode();
  if (Mode == BOOT_MODE::FlashUpdate) {
    RunFlashFromCapsule();
  } else if (Mode == BOOT_MODE::Recovery) {
    RunMessageBox(GetHiiText(STR_FLASH_TITLE), GetHiiText(STR_RECOVERY_NOTICE), kMessageBoxOk);
  } else {
    BuildUpdateMethodPage();
    gMethodPopup.Show();
  }
}

void LeaveFlashUtility() {
  if (!Ask(STR_FLASH_TITLE, STR_LEAVE_UTILITY_QUESTION))
    return;
  if (GetBootMode() == BOOT_MODE::Recovery)
    gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  // In the flash-update mode there is no setup to go back to.
  if (!gSavedPage)
    return QuitMainLoop();
  gUtility->MediaWatch.Stop();
  SetMainTree(gSavedPage);
  ShowMainTree();
}

void OnVolumeSelected(ITEM_NODE&, const ItemValue& Row) {
  const auto& Volumes = gUtility->Browser.Volumes().All;
  if (Row.AsNumber() >= Volumes.size())
    return;
  gUtility->Drive = Row.AsNumber();
  gUtility->Browser.Open(Volumes[gUtility->Drive].Name);
  ShowFolder();
}

void OnFileSelected(ITEM_NODE&, const ItemValue& Row) {
  const std::optional<std::u16string> Path = gUtility->Browser.Choose(Row.AsNumber());
  if (!Path)
    return ShowFolder();
  if (!AcceptsEncryptionNotice() || !Ask(STR_FLASH_TITLE, STR_READ_IMAGE_QUESTION))
    return;
  // A file of more than the largest image that a download may hold is not read into memory.
  ShowProgressBox(GetHiiText(STR_FLASH_TITLE), GetHiiText(STR_READING_FILE), kNoPercent);
  const PoolBuffer File = ReadWholeFile(OpenVolumeFile(gUtility->Browser.Volumes(), *Path), kLargestDownload);
  CloseProgressBox();
  if (!File.empty())
    return OfferImageForFlashing(File);
  LetGoOfSilentVolume(gUtility->Browser.Volumes(), *Path);
  RunMessageBox(GetHiiText(STR_FLASH_TITLE), GetHiiText(STR_IMAGE_NOT_READ), kMessageBoxOk);
}

void OnUpdateMethod(ITEM_NODE& Button) {
  if (const auto Choice = UpdateMethod(Button.Definition.Data.Argument); Choice != gUtility->Method)
    SetUpdateMethod(Choice);
  else
    OnUpdateMethodNext();
}

void OnUpdateMethodNext() {
  if (gUtility->Method == UpdateMethod::Storage) {
    gUpdatePage.Show(ShowsDriveLists() ? Layout::Drives : Layout::Exit);
  } else if (gUtility->Method == UpdateMethod::Internet && EnsureNetworkStackEnabled()) {
    gUpdatePage.Show(Layout::Internet);
    OpenConnectionPage();
  }
}

void ShowNewFirmwareInfo(const FIRMWARE_INFO& Info) {
  gUtility->NewFirmware = Info;
  gUpdatePage.Refresh(Layout::NewCard);
}

void ShowCanonicalFileName() {
  gUtility->FileName = FormatText(u"%s-QIRO-%s.CAP", gUtility->NewFirmware->Model, gUtility->NewFirmware->Version);
  gUpdatePage.Refresh(Layout::Path);
}

void ShowFlashProgress(UINT32 Done, UINT32 Total) {
  gUtility->Percent = Total > 0 ? UINT64{Done} * 100 / Total : 0;
  SetFlashPageMode(true);
  gUpdatePage.Refresh(Layout::ProgressGroup);
  gUpdatePage.Show();
  RefreshScreen();
}

void EndFlashProgress() {
  SetFlashPageMode(false);
  gUpdatePage.Show();
}

ITEM_CONTENT FillRunningFirmwareLine(const ITEM_NODE& Item) {
  return FirmwareLineOf(GetRunningFirmwareInfo(), Item);
}

ITEM_CONTENT FillNewFirmwareLine(const ITEM_NODE& Item) {
  return FirmwareLineOf(gUtility->NewFirmware.value_or(FIRMWARE_INFO{}), Item);
}

// The path keeps to its one line above the help bar: folders after the volume's name give way to an ellipsis, from
// the first on, until the rest fits.
ITEM_CONTENT FillPathLine(const ITEM_NODE& Line) {
  const std::u16string Title = GetHiiText(STR_UTILITY_PATH);
  if (const std::u16string& Gone = gUtility->Browser.VanishedFolder(); !Gone.empty())
    return TextContent(Title + FormatText(GetHiiText(STR_DRIVE_NOT_PRESENT).c_str(), Gone));
  const std::u16string Path = gUtility->Browser.Folder() + gUtility->FileName;
  const auto* Widget = Line.WidgetAs<CLabelWidget>();
  const size_t VolumeEnd = Path.find(u'\\');
  if (!Widget || !Line.Element || VolumeEnd == Path.npos)
    return TextContent(Title + Path);

  const raster::Paint Paint = Widget->GetLabel().GetLayout().Paint;
  const std::u16string_view Volume = std::u16string_view(Path).substr(0, VolumeEnd + 1);
  std::u16string_view Rest = std::u16string_view(Path).substr(VolumeEnd + 1);
  std::u16string Shown = Title + Path;
  const int Room = Widget->GetLabel().GetElement()->GetWidth();
  while (MeasureTextWidth(Shown, Paint) > Room && Rest.find(u'\\') != Rest.npos) {
    Rest.remove_prefix(Rest.find(u'\\') + 1);
    Shown = Title + std::u16string(Volume) + u"...\\" + std::u16string(Rest);
  }
  return TextContent(Shown);
}

ITEM_CONTENT FillInternetButton(const ITEM_NODE&) {
  return TextContent(GetHiiText(IsUpdateServerConnected() ? STR_INTERNET_ONLINE : STR_INTERNET_OFFLINE));
}

ITEM_CONTENT FillUpdateDriveList(const ITEM_NODE&) {
  std::vector<std::u16string> Rows;
  for (const VOLUME& Volume : gUtility->Browser.Volumes().All)
    Rows.push_back(Volume.NameWithSize);
  // These rows come after the volumes' and choose nothing.
  for (const UNREADABLE_DRIVE& Drive : gUtility->Browser.Volumes().Unreadable)
    Rows.push_back(FormatText(GetHiiText(STR_UNREADABLE_DRIVE).c_str(), Drive.Mebibytes));
  return ListContent(std::move(Rows), gUtility->Drive);
}

ITEM_CONTENT FillFileList(const ITEM_NODE&) {
  return ListContent(gUtility->Browser.Rows());
}

ITEM_CONTENT FillFlashProgress(const ITEM_NODE&) {
  return ProgressContent(gUtility->Percent);
}
