#include "gsetup/profiles/profile_page.h"

#include "build_settings.h"
#include "engine/graphical_setup.h"
#include "engine/input/keys.h"
#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "gsetup/bridge/view.h"
#include "gsetup/dialogs/confirm_dialog.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/dialogs/text_box.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/layouts/profile_page_layout.h"
#include "gsetup/profiles/settings_text.h"
#include "gsetup/session/session.h"
#include "gsetup/volumes/folder_browser.h"
#include "platform/firmware_version.h"
#include "toolkit/input/input_manager.h"

namespace {

using Layout = ProfilePageLayout;

constexpr UINT16 kMaxNameLength = 20;
constexpr UINTN kMaxShownPathLength = 90;
// A profile holds the board's settings variables, which fit many times over; a larger file is not read into memory.
constexpr UINT64 kLargestProfile = 1 << 20;
constexpr CHAR16 kReservedCharacters[] = u"\\/:*?\"<>|";

ItemScreen gProfilePage;

// Both are set while the page runs.
FolderBrowser* gBrowser;
PROFILE_CALLBACK gProfileCallback;

bool Confirm(UINT16 Title, std::u16string_view Question) {
  return RunMessageBox(GetHiiText(Title), Question, kMessageBoxYesNo) == kChoiceOk;
}

void ShowFolder() {
  gProfilePage[Layout::FileList].Definition.Shown.reset();  // the mark goes back to the first row
  gProfilePage.Refresh();
  gProfilePage.Show(gBrowser->Rows().empty() ? Layout::DriveList : Layout::FileList);
}

UINT16 DescribeLoad(PROFILE_RESULT Result) {
  switch (Result) {
    case PROFILE_RESULT::Loaded: return STR_PROFILE_LOADED;
    case PROFILE_RESULT::Damaged: return STR_PROFILE_DAMAGED;
    case PROFILE_RESULT::OtherPlatform: return STR_PROFILE_OTHER_PLATFORM;
    case PROFILE_RESULT::OtherProcessor: return STR_PROFILE_OTHER_PROCESSOR;
  }
  return STR_PROFILE_NOT_LOADED;
}

// Gives the message to show.
UINT16 LoadProfile(const std::u16string& Path) {
  PoolBuffer File = ReadWholeFile(OpenVolumeFile(gBrowser->Volumes(), Path), kLargestProfile);
  if (File.empty())
    return STR_PROFILE_NOT_READ;
  UINTN Size = File.size();
  void* Buffer = File.release();
  return DescribeLoad(gProfileCallback(PROFILE_OPERATION::Load, &Size, &Buffer));
}

// A path in the current folder, or nothing when the user gives no usable name.
std::optional<std::u16string> AskForPath(UINT16 Prompt, const CHAR16* Ending) {
  const std::u16string Name =
      RunTextBox(GetHiiText(STR_PROFILE_TITLE), GetHiiText(Prompt), u"", kMaxNameLength).value_or(u"");
  if (Name.empty())
    return std::nullopt;
  if (Name.find_first_of(kReservedCharacters) == Name.npos && Name.find(u"..") == Name.npos)
    return gBrowser->Folder() + Name + Ending;
  MessageBoxIdText(STR_PROFILE_TITLE,
                   FormatText(GetHiiText(STR_PROFILE_BAD_NAME).c_str(), kReservedCharacters).c_str());
  return std::nullopt;
}

void SaveFile(const std::u16string& Path, ByteSpan Content) {
  switch (Content.empty() ? WRITE_RESULT::NotWritten : WriteVolumeFile(gBrowser->Volumes(), Path, Content)) {
    case WRITE_RESULT::Written:
      MessageBoxIdText(STR_PROFILE_SAVED, FormatText(GetHiiText(STR_PROFILE_SAVED_AS).c_str(), Path).c_str());
      break;
    case WRITE_RESULT::WriteProtected: MessageBoxIds(STR_PROFILE_SHORT_TITLE, STR_DRIVE_WRITE_PROTECTED); break;
    case WRITE_RESULT::NotCreated: MessageBoxIds(STR_PROFILE_SHORT_TITLE, STR_DRIVE_NOT_WRITABLE); break;
    case WRITE_RESULT::NotWritten: MessageBoxIds(STR_PROFILE_TITLE, STR_PROFILE_NOT_SAVED); break;
  }
  gBrowser->ListAgain();
  ShowFolder();
}

void SaveProfile() {
  const std::optional<std::u16string> Path = AskForPath(STR_PROFILE_SAVE_PROMPT, u".CMO");
  if (!Path)
    return;
  UINTN Size = 0;
  void* Buffer = nullptr;
  gProfileCallback(PROFILE_OPERATION::Save, &Size, &Buffer);
  SaveFile(*Path, {static_cast<const UINT8*>(Buffer), Buffer ? Size : 0});
}

void ExportSettings() {
  if (const std::optional<std::u16string> Path = AskForPath(STR_PROFILE_EXPORT_PROMPT, u"_setting.txt"))
    SaveFile(*Path, BytesOfElements(WriteSettingsText()));
}

void BuildProfilePageTree() {
  gProfilePage.Build<Layout>();
  if (gHideTitlePicture)
    gProfilePage.Remove(Layout::TitlePicture);
}

void BuildProfilePage() {
  BuildProfilePageTree();
  gProfilePage[Layout::Model].SetText(FormatText(u"%s%a", GetHiiText(STR_PROFILE_MODEL), kBoardName));
  gProfilePage[Layout::Version].SetText(FormatText(u"%s%a", GetHiiText(STR_PROFILE_VERSION), GetFirmwareVersion()));
  gProfilePage[Layout::Date].SetText(FormatText(u"%s%a", GetHiiText(STR_PROFILE_DATE), kFirmwareDate));
}

}  // namespace

ITEM_CONTENT FillProfilePath(const ITEM_NODE&) {
  std::u16string Folder = gBrowser->Folder();
  if (Folder.size() > kMaxShownPathLength)
    Folder.replace(0, Folder.size() - kMaxShownPathLength, u"...");
  return TextContent(GetHiiText(STR_PROFILE_PATH) + Folder);
}

ITEM_CONTENT FillProfileDriveList(const ITEM_NODE&) {
  std::vector<std::u16string> Names;
  UINTN Current = 0;
  for (const VOLUME& Drive : gBrowser->Volumes().Usb) {
    if (gBrowser->Folder().starts_with(Drive.Name))
      Current = Names.size();
    Names.push_back(Drive.Name);
  }
  return ListContent(std::move(Names), Current);
}

ITEM_CONTENT FillProfileFileList(const ITEM_NODE&) {
  return ListContent(gBrowser->Rows());
}

void OnProfileDriveList(ITEM_NODE&, const ItemValue& Row) {
  gBrowser->Open(gBrowser->Volumes().Usb[Row.AsNumber()].Name);
  ShowFolder();
}

void OnProfileFileList(ITEM_NODE&, const ItemValue& Row) {
  const std::optional<std::u16string> File = gBrowser->Choose(Row.AsNumber());
  if (!File)
    ShowFolder();
  else if (Confirm(STR_PROFILE_TITLE, GetHiiText(STR_PROFILE_LOAD_QUESTION)))
    MessageBoxIds(STR_PROFILE_TITLE, LoadProfile(*File));
}

void OnProfileKey() {
  const KEY_RECORD Key = GetInputManager().GetKeyData();
  if (Key.Key.ScanCode == SCAN_ESC)
    ConfirmProfileExit();
  else if (Key.Key.ScanCode == SCAN_F2)
    Key.KeyState.KeyShiftState& kEitherControl ? ExportSettings() : SaveProfile();
}

void ConfirmProfileExit() {
  if (Confirm(STR_PROFILE_EXIT_QUESTION, u""))
    EndModalTree();
}

EFI_STATUS RunOcProfilePage(PROFILE_CALLBACK Callback) {
  if (!Callback)
    return EFI_INVALID_PARAMETER;
  // The text pages have no screen to show it on.
  if (!GetShownTree() || gBrowser)
    return EFI_NOT_READY;
  FolderBrowser Browser({u".cmo", u".CMO"});
  if (Browser.Volumes().Usb.empty()) {
    MessageBoxIds(STR_PROFILE_UNAVAILABLE, STR_PROFILE_NEEDS_DRIVE);
    return EFI_LOAD_ERROR;
  }
  Browser.Open(Browser.Volumes().Usb.front().Name);
  gBrowser = &Browser;
  gProfileCallback = Callback;
  BuildProfilePage();
  RunModalTree(*gProfilePage.Root(), Browser.Rows().empty() ? nullptr : &gProfilePage[Layout::FileList]);
  gProfilePage.Destroy();
  gBrowser = nullptr;
  RefreshMainPanes();
  return EFI_SUCCESS;
}
