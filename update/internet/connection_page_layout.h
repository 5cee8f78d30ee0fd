// The connection page. Its five groups lie on top of one another in one band.
#pragma once

#include "gsetup/layouts/theme.h"
#include "update/choice_button.h"
#include "update/internet/connection_page.h"

struct ConnectionPageLayout : ScreenLayout {
  // clang-format off
  enum : NodeId {
    Root = 1, Backdrop, Band, Emblem,
    TypeGroup, Dhcp, Pppoe, FixedIp,
    PppoeGroup, Account, Password,
    FixedGroup,
    OfferGroup, FileName, Question, Downloading,
    ResultGroup, ResultTitle, ResultText,
    // Only keys of the style.
    Group, Title, Prompt, Rule, Left, Right, AccountLabel, PasswordLabel,
    AddressLabel, Octet, Dot,
  };
  // clang-format on

  static constexpr NodeId kGroups[] = {TypeGroup, PppoeGroup, FixedGroup, OfferGroup, ResultGroup};

  // The page adds a label and four octets to FixedGroup for each of these.
  static constexpr UINT16 kAddressLabels[] = {STR_IP_ADDRESS, STR_SUBNET_MASK, STR_DEFAULT_GATEWAY,
                                              STR_PRIMARY_DNS_SERVER};
  static constexpr int kFirstAddressY = 116;
  static constexpr int kAddressPitch = 40;
  static constexpr int kFieldX = 264;
  static constexpr int kOctetWidth = 72;
  static constexpr int kOctetPitch = 88;

  // clang-format off
  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = AnimatedPage, .Subtype = PopupRoot, .On = {.Cancel = CloseConnectionPage}},
      {.Id = Backdrop, .Parent = Root, .Kind = Picture},
      {.Id = Band, .Parent = Root, .Kind = Picture},
      {.Id = Emblem, .Parent = Root, .Kind = Picture},

      {.Id = TypeGroup, .Parent = Root, .Kind = AnimatedPage, .Key = Group},
      {.Parent = TypeGroup, .Kind = StaticText, .Key = Title, .Text = STR_NETWORK_CONNECTION},
      {.Parent = TypeGroup, .Kind = StaticText, .Key = Prompt, .Text = STR_SELECT_CONNECTION_TYPE},
      {.Parent = TypeGroup, .Kind = Separator, .Key = Rule},
      {.Id = Dhcp, .Parent = TypeGroup, .Kind = Button, .Text = STR_DHCP, .Handler = OnConnectionType,
       .Argument = UINTN(ConnectionType::Dhcp)},
      {.Id = Pppoe, .Parent = TypeGroup, .Kind = Button, .Text = STR_PPPOE, .Handler = OnConnectionType,
       .Argument = UINTN(ConnectionType::Pppoe)},
      {.Id = FixedIp, .Parent = TypeGroup, .Kind = Button, .Text = STR_FIXED_IP, .Handler = OnConnectionType,
       .Argument = UINTN(ConnectionType::FixedIp)},
      {.Parent = TypeGroup, .Kind = Button, .Key = Left, .Text = STR_NEXT, .Handler = OnConnectionNext},
      {.Parent = TypeGroup, .Kind = Button, .Key = Right, .Text = STR_CONNECTION_CANCEL, .Handler = CloseConnectionPage},

      {.Id = PppoeGroup, .Parent = Root, .Kind = AnimatedPage, .Key = Group},
      {.Parent = PppoeGroup, .Kind = StaticText, .Key = Title, .Text = STR_PPPOE_TITLE},
      {.Parent = PppoeGroup, .Kind = StaticText, .Key = Prompt, .Text = STR_ENTER_PPPOE_ACCOUNT},
      {.Parent = PppoeGroup, .Kind = Separator, .Key = Rule},
      {.Parent = PppoeGroup, .Kind = StaticText, .Key = AccountLabel, .Text = STR_PPPOE_ACCOUNT},
      {.Id = Account, .Parent = PppoeGroup, .Kind = EditBox, .Source = FillPppoeAccount, .Handler = OnPppoeAccount},
      {.Parent = PppoeGroup, .Kind = StaticText, .Key = PasswordLabel, .Text = STR_PPPOE_PASSWORD},
      {.Id = Password, .Parent = PppoeGroup, .Kind = EditBox, .Source = FillPppoePassword,
       .Handler = OnPppoePassword},
      {.Parent = PppoeGroup, .Kind = Button, .Key = Left, .Text = STR_CONNECTION_OK, .Handler = OnConnectionInputOk},
      {.Parent = PppoeGroup, .Kind = Button, .Key = Right, .Text = STR_CONNECTION_BACK, .Handler = OnConnectionBack},

      {.Id = FixedGroup, .Parent = Root, .Kind = AnimatedPage, .Key = Group},
      {.Parent = FixedGroup, .Kind = StaticText, .Key = Title, .Text = STR_FIXED_IP_TITLE},
      {.Parent = FixedGroup, .Kind = StaticText, .Key = Prompt, .Text = STR_ENTER_ADDRESSES},
      {.Parent = FixedGroup, .Kind = Separator, .Key = Rule},

      {.Id = OfferGroup, .Parent = Root, .Kind = AnimatedPage, .Key = Group},
      {.Parent = OfferGroup, .Kind = StaticText, .Key = Title, .Text = STR_OFFER_TITLE},
      {.Parent = OfferGroup, .Kind = StaticText, .Key = Prompt, .Text = STR_LATEST_BIOS_FILE},
      {.Id = FileName, .Parent = OfferGroup, .Kind = StaticText},
      {.Id = Question, .Parent = OfferGroup, .Kind = StaticText, .Text = STR_DOWNLOAD_QUESTION},
      {.Id = Downloading, .Parent = OfferGroup, .Kind = StaticText, .Text = STR_DOWNLOADING},
      {.Parent = OfferGroup, .Kind = Button, .Key = Left, .Text = STR_OFFER_OK, .Handler = DownloadAndFlash},
      {.Parent = OfferGroup, .Kind = Button, .Key = Right, .Text = STR_CONNECTION_CANCEL, .Handler = CloseConnectionPage},

      {.Id = ResultGroup, .Parent = Root, .Kind = AnimatedPage, .Key = Group},
      {.Id = ResultTitle, .Parent = ResultGroup, .Kind = StaticText, .Key = Title},
      {.Id = ResultText, .Parent = ResultGroup, .Kind = StaticText, .Key = Prompt},
      {.Parent = ResultGroup, .Kind = Button, .Key = Right, .Text = STR_CONNECTION_OK, .Handler = CloseConnectionPage},
  };
  // They follow the addresses, as the focus does.
  static constexpr LAYOUT_RECORD kFixedButtons[] = {
      {.Parent = FixedGroup, .Kind = Button, .Key = Left, .Text = STR_CONNECTION_OK, .Handler = OnConnectionInputOk},
      {.Parent = FixedGroup, .Kind = Button, .Key = Right, .Text = STR_CONNECTION_BACK, .Handler = OnConnectionBack},
  };
  // clang-format on

  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen},
      {Backdrop, kFullScreen, kBackdrop},
      {Band, {0, 229, 1024, 350}, kDialogBand},
      {Emblem, {137, 251, 64, 64}, {}, {{ImageIdNormal, kImageInternetUpdate}}},
      {Group, {225, 229, 600, 350}},
      {Title, {0, 24, 600}, kTitle},
      {Prompt, {0, 58, 600}, kSoftBody},
      {Rule, {0, 90, 600}, kSeparator},
      {Left, {330, 305}, kButton},
      {Right, {470, 305}, kButton},

      {Dhcp, {0, 112}, ChoiceButton::kLook, {}, {kImageLinkDhcp, kImageLinkDhcp}},
      {Pppoe, {0, 170}, ChoiceButton::kLook, {}, {kImageLinkPppoe, kImageLinkPppoe}},
      {FixedIp, {0, 228}, ChoiceButton::kLook, {}, {kImageLinkFixed, kImageLinkFixed}},

      {AccountLabel, {0, 130, 254}, kBody},
      {Account, {kFieldX, 124, 336, 30}, kEditBox},
      {PasswordLabel, {0, 174, 254}, kBody},
      {Password, {kFieldX, 168, 336, 30}, kEditBox},

      {AddressLabel, {0, 0, 254}, kBody},
      {Octet, {0, 0, kOctetWidth, 30}, kEditBox, {{QuickCommit, true}}},
      {Dot, {0, 0, kOctetPitch - kOctetWidth}, kBody, {{TextAlign, TextAlignment::Centre}}},

      {FileName, {0, 90, 600}, kHeading},
      {Question, {0, 150, 600}, kBody},
      {Downloading, {0, 230, 600}, kSoftBody},
  };
};
