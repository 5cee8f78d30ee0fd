// Another driver, which shows each post-screen dialog in turn and logs the answers.
#include "board/debug_log/debug_log.h"
#include "engine/support/events.h"
#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "platform/libc/image_entry.h"
#include "platform/protocols/post_screen.h"

namespace {

// The flow signals this once it is waiting, which is when menus become available.
constexpr EFI_GUID kBeforeTimeoutGuid = "1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D"_guid;

POST_SCREEN_PROTOCOL* gScreen;
EFI_HII_HANDLE gStrings;

// A package list with just an English string package, which NewString creates.
void AddStrings() {
  struct {
    EFI_GUID Guid = {0xD1A106};
    UINT32 Length = 24;
    UINT32 EndPackage = 0xDF000004;
  } List;
  LocateHiiProtocols();
  gHiiDatabase->NewPackageList(gHiiDatabase, reinterpret_cast<EFI_HII_PACKAGE_LIST_HEADER*>(&List), nullptr, &gStrings);
}

EFI_STRING_ID AddString(const std::u16string& Text) {
  EFI_STRING_ID Id = 0;
  gHiiString->NewString(gHiiString, gStrings, &Id, "en-US", u"English", Text.c_str(), nullptr);
  return Id;
}

void ShowMenu() {
  const EFI_STRING_ID Title = AddString(u"Pick one");
  POST_MENU_ITEM Items[40] = {};
  for (UINTN Index = 0; Index < std::size(Items); ++Index)
    Items[Index].Text = AddString(FormatText(u"Choice %02d", Index));
  Items[39].Type = POST_MENU_ITEM_TYPE::Disabled;
  UINT16 Selection = 0;
  const EFI_STATUS Status =
      gScreen->ShowMenuDialog(gStrings, Title, AddString(u"ENTER to select"), Items, std::size(Items), &Selection);
  board::Log(u"probe: menu %r %d", Status, Selection);
}

void ShowProgress() {
  void* Box = nullptr;
  gScreen->ShowProgressDialog(PROGRESS_OPERATION::Open, u"Copy", u"Reading", u"ESC to stop", 0, &Box, nullptr);
  for (KEY_RECORD Key = {}; Key.Key.ScanCode != SCAN_ESC;)
    gScreen->ShowProgressDialog(PROGRESS_OPERATION::Update, nullptr, nullptr, nullptr, 60, &Box, &Key);
  gScreen->ShowProgressDialog(PROGRESS_OPERATION::Close, nullptr, nullptr, nullptr, 0, &Box, nullptr);
}

void ShowFields() {
  CHAR16 Port[6] = u"80";
  MULTI_FIELD_ITEM Item = {AddString(u"Port"), 5, FIELD_FILTER::Digits, false, Port};
  const EFI_STATUS Status = gScreen->ShowMultiFieldEntryDialog(gStrings, AddString(u"Network"), &Item, 1, nullptr);
  board::Log(u"probe: fields %r %s", Status, Port);
}

void ShowDialogs(EFI_EVENT, void*) {
  // The dialogs wait for keys and timers.
  const ApplicationTplScope Tpl;
  gScreen = LocateProtocol<POST_SCREEN_PROTOCOL>();
  AddStrings();

  UINT8 Choice = kMessageBoxNoChoice;
  gScreen->ShowMessageDialog(u"Disk", u"Erase everything?", kMessageBoxYesNo, &Choice);
  board::Log(u"probe: choice %d", Choice);
  ShowMenu();
  ShowProgress();
  ShowFields();
  gScreen->ShowInfoDialog(u"Notice", u"Done 完 ↑", 4, nullptr);
}

}  // namespace

EFI_STATUS ImageMain() {
  EFI_EVENT Event;
  return CreateProtocolNotify(&Event, kBeforeTimeoutGuid, ShowDialogs);
}
