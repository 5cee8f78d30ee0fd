// How a platform steers and follows the post-and-boot flow: the "BootFlow" variable, the milestones that the flow
// signals, and the optional protocols that it calls.
#pragma once

#include "platform/uefi/types.h"

enum class BOOT_FLOW : UINT32 {
  Normal = 0,
  SetupOnly = 1,  // never boots
  FlashUpdate = 2,
  FirmwareUi = 4,  // the operating system asked for setup
  Resume = 5,      // no waiting and no setup
  BootMenu = 6,
  DirectBoot = 7,
  Recovery = 9,
  HotKeyOption = 0x0A,
  ShowImage = 0x0B,
  RegisteredHotKey = 0x1005,
  UpdateUtility = 0xA001,
  UpdateUtilityAlternate = 0xA002,
};

// Each holds a BOOT_FLOW. The second replaces the first when it is not Normal.
inline constexpr const CHAR16* kBootFlowName = u"BootFlow";
inline constexpr EFI_GUID kBootFlowGuid = "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid;
inline constexpr const CHAR16* kTpmBootFlowName = u"TPMBootFlow";
inline constexpr EFI_GUID kTpmBootFlowGuid = "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid;

// One byte; 1 asks for the update utility.
inline constexpr const CHAR16* kEnterUpdateName = u"EnterVyxUpdate";
inline constexpr EFI_GUID kEnterUpdateGuid = "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid;

// Milestones. Each is installed as an empty protocol and removed at once, so register a protocol notification.
inline constexpr EFI_GUID kBeforeCmosCheckGuid = "FEF8E123-4A35-404C-9495-DCCE763711EF"_guid;
inline constexpr EFI_GUID kBeforeTimeoutGuid = "1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D"_guid;
inline constexpr EFI_GUID kAfterTimeoutGuid = "CAD40D6E-C871-4398-910D-2D74EE94711A"_guid;
inline constexpr EFI_GUID kAfterSetupGuid = "03CCB061-CDA8-4C45-9609-ECDBCFD9E239"_guid;
inline constexpr EFI_GUID kAfterFirstBootAttemptGuid = "C48D651C-9D0E-4CE7-AD39-EDD1AB836B30"_guid;
inline constexpr EFI_GUID kBeforeShellBootGuid = "06449BC5-4494-4F8C-8773-1D2464C0E7EC"_guid;
inline constexpr EFI_GUID kBeforeImageStartGuid = "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid;
inline constexpr EFI_GUID kAfterImageReturnGuid = "8C12A959-70BC-4362-B437-B80514A1916E"_guid;
// Stays installed while an entry of the boot menu is being booted.
inline constexpr EFI_GUID kBootMenuMarkerGuid = "C8AC3A9A-3AEA-4526-A2A3-B57E7F68C37E"_guid;

// Supplies the picture of BOOT_FLOW::ShowImage.
struct BOOT_FLOW_IMAGE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "8FE545E5-DCA9-4D52-BFCD-8F13E717015F"_guid;

  EFI_STATUS (*Release)(BOOT_FLOW_IMAGE_PROTOCOL* This);
  EFI_STATUS (*GetImage)(BOOT_FLOW_IMAGE_PROTOCOL* This, UINTN* X, UINTN* Y, const UINT8** Bmp);
};

// Does the booting in BOOT_FLOW::DirectBoot.
struct DIRECT_BOOT_PROTOCOL {
  static constexpr EFI_GUID kGuid = "30CB7768-ECDE-445A-BAAC-665445095522"_guid;

  EFI_STATUS (*Boot)();
};
