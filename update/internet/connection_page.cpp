#include "update/internet/connection_page.h"

#include <algorithm>

#include "gsetup/bridge/view.h"
#include "gsetup/bridge/widget_bridge.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/items/item_screen.h"
#include "toolkit/core/loop.h"
#include "toolkit/input/input_manager.h"
#include "toolkit/widgets/edit_box.h"
#include "update/internet/connection_page_layout.h"

namespace {

using Layout = ConnectionPageLayout;

constexpr UINT16 kLongestEntry = 256;
constexpr UINTN kOctetsPerAddress = sizeof(EFI_IPv4_ADDRESS);
constexpr INT16 kLargestTypedOctet = 999;
constexpr UINT8 kLastUnicastFirstOctet = 223;
constexpr int kLabelDrop = 6;  // centres a label beside its field

ItemScreen gPage;
ConnectionType gPendingChoice;  // the button that was pressed once
ItemValue gAccount;
ItemValue gPassword;
FIXED_ADDRESSES gFixedAddresses;  // kept from one attempt to the next

UINT8& OctetOf(const ITEM_NODE& Field) {
  return MutableBytesOf(gFixedAddresses)[Field.Definition.Data.Argument];
}

void AppendAddressPart(const LAYOUT_RECORD& Row, int X, int Y) {
  ITEM_NODE& Node = gPage.Append(gPage[Layout::FixedGroup], Row);
  Node.SetProperty({PropertyId::X, X});
  Node.SetProperty({PropertyId::Y, Y});
}

void AppendAddressRow(UINTN Row) {
  const int Y = Layout::kFirstAddressY + static_cast<int>(Row) * Layout::kAddressPitch;
  AppendAddressPart({.Kind = Layout::StaticText, .Key = Layout::AddressLabel, .Text = Layout::kAddressLabels[Row]}, 0,
                    Y + kLabelDrop);
  for (UINTN Column = 0; Column < kOctetsPerAddress; ++Column) {
    const int X = Layout::kFieldX + static_cast<int>(Column) * Layout::kOctetPitch;
    AppendAddressPart({.Kind = Layout::EditBox,
                       .Key = Layout::Octet,
                       .Source = FillOctetField,
                       .Handler = OnOctetCommitted,
                       .Argument = Row * kOctetsPerAddress + Column},
                      X, Y);
    if (Column + 1 < kOctetsPerAddress)
      AppendAddressPart({.Kind = Layout::StaticText, .Key = Layout::Dot, .Text = STR_OCTET_SEPARATOR},
                        X + Layout::kOctetWidth, Y + kLabelDrop);
  }
}

// The buttons show which one is pending, since the focus may have moved on to Next.
void SetPendingChoice(ConnectionType Choice) {
  gPendingChoice = Choice;
  for (const NodeId Id : {Layout::Dhcp, Layout::Pppoe, Layout::FixedIp})
    ChoiceButton::Mark(gPage[Id], static_cast<UINTN>(Choice));
}

// The edit boxes hold copies of the login, and wipe them when they go.
void DestroyPageAndLogin() {
  gPage.Destroy();
  gAccount = gPassword = {};
}

void BuildConnectionPage() {
  DestroyPageAndLogin();
  gPage.Build<Layout>();
  for (UINTN Row = 0; Row < std::size(Layout::kAddressLabels); ++Row)
    AppendAddressRow(Row);
  for (const LAYOUT_RECORD& Button : Layout::kFixedButtons)
    gPage.Append(Button);
  gPage[Layout::Downloading].SetState(ItemState::Hidden);
  SetPendingChoice(ConnectionType::None);
}

// Shows only this group, with the focus on its first item.
void MoveConnectionPageFocus(NodeId Shown) {
  for (const NodeId Group : Layout::kGroups)
    gPage[Group].SetState(Group == Shown ? ItemState::Normal : ItemState::Hidden);
  gPage.Show(Shown);
}

void CommitFields(NodeId Group) {
  ForEachNode(gPage[Group], [](ITEM_NODE& Node) {
    if (Node.Kind == Layout::EditBox)
      Node.WidgetAs<CEditBox>()->OnKey(KeyAction::Enter);
  });
}

bool CopyCredential(const ItemValue& Entry, std::span<CHAR8> Field) {
  const std::u16string_view Text = Entry.AsText();
  if (Text.size() > kLongestPppoeCredential)
    return false;
  std::transform(Text.begin(), Text.end(), Field.begin(), [](CHAR16 Unit) { return static_cast<CHAR8>(Unit); });
  return true;
}

}  // namespace

void ShowConnectionTypes() {
  BuildConnectionPage();
  MoveConnectionPageFocus(Layout::TypeGroup);
}

void ShowUpdateOffer(std::u16string_view FileName) {
  BuildConnectionPage();
  gPage[Layout::FileName].SetText(FileName);
  MoveConnectionPageFocus(Layout::OfferGroup);
  // Keys typed while the server was being reached must not download and flash an offer that nobody has seen.
  GetInputManager().HoldForReading();
}

void ShowConnectionResult(UINT16 Title, UINT16 Text) {
  BuildConnectionPage();
  gPage[Layout::ResultTitle].SetText(Title);
  gPage[Layout::ResultText].SetText(Text);
  MoveConnectionPageFocus(Layout::ResultGroup);
  GetInputManager().HoldForReading();
}

void ShowDownloadingNote() {
  gPage[Layout::Downloading].SetState(ItemState::Normal);
  gPage.Show();
  RefreshScreen();
}

void CloseConnectionPage() {
  ShowMainTree();
  DestroyPageAndLogin();
}

void OnConnectionType(ITEM_NODE& Button) {
  if (const auto Choice = ConnectionType(Button.Definition.Data.Argument); Choice != gPendingChoice)
    SetPendingChoice(Choice);
  else
    OnConnectionNext();
}

void OnConnectionNext() {
  switch (gPendingChoice) {
    case ConnectionType::None: break;
    case ConnectionType::Dhcp: return ConnectAndFetchIndex({.Type = ConnectionType::Dhcp});
    case ConnectionType::Pppoe: return MoveConnectionPageFocus(Layout::PppoeGroup);
    case ConnectionType::FixedIp: return MoveConnectionPageFocus(Layout::FixedGroup);
  }
}

void OnConnectionBack() {
  MoveConnectionPageFocus(Layout::TypeGroup);
}

void OnConnectionInputOk() {
  const bool IsPppoe = gPendingChoice == ConnectionType::Pppoe;
  CommitFields(IsPppoe ? Layout::PppoeGroup : Layout::FixedGroup);
  CONNECTION_REQUEST Request{.Type = gPendingChoice, .Fixed = gFixedAddresses};
  if (IsPppoe && !(CopyCredential(gAccount, Request.Account.Login_Name) &&
                   CopyCredential(gPassword, Request.Account.Login_Password))) {
    MessageBoxIds(STR_PPPOE_TITLE, STR_PPPOE_LOGIN_TOO_LONG);
    return gPage.Show(Layout::Account);
  }
  ConnectAndFetchIndex(Request);
}

ITEM_CONTENT FillPppoeAccount(const ITEM_NODE&) {
  return TextFieldContent(gAccount.AsText(), kLongestEntry);
}

ITEM_CONTENT FillPppoePassword(const ITEM_NODE&) {
  return PasswordFieldContent(gPassword.AsText(), kLongestEntry);
}

ITEM_CONTENT FillOctetField(const ITEM_NODE& Field) {
  return NumberFieldContent(OctetOf(Field), 0, kLargestTypedOctet);
}

void OnPppoeAccount(ITEM_NODE&, const ItemValue& Value) {
  gAccount = Value;
}

void OnPppoePassword(ITEM_NODE&, const ItemValue& Value) {
  gPassword = Value;
}

void OnOctetCommitted(ITEM_NODE& Field, const ItemValue& Value) {
  const UINTN Index = Field.Definition.Data.Argument;
  const bool BeginsAddress = Index % kOctetsPerAddress == 0 && Index != offsetof(FIXED_ADDRESSES, SubnetMask);
  OctetOf(Field) = std::min<UINT64>(Value.AsNumber(), BeginsAddress ? kLastUnicastFirstOctet : UINT8_MAX);
  RefreshSubtree(Field);
}
