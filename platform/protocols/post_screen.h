// The setup's service to the platform's boot manager and to other drivers: the post-and-boot flow, post text and
// dialogs.
#pragma once

#include "platform/protocols/key_code.h"
#include "platform/uefi/hii.h"

enum class POST_PHASE : UINT64 {
  StartUp,
  TextPostScreen,
  QuietBootLogo,
  Waiting,  // the post-and-boot flow waits for its time-out
  Setup,
  GraphicalSetup,  // also while a boot-failure dialog shows
  BootMenu,
  Booting,
};

// Where an image goes on the screen. Its x and y count from the edges named here, and are unused on a centred axis.
enum class IMAGE_PLACEMENT : UINT32 {
  LeftTop,
  CentreTop,
  RightTop,
  RightCentre,
  RightBottom,
  CentreBottom,
  LeftBottom,
  LeftCentre,
  Centre,
  Absolute,
};

// The low nibble of a message box's type byte. The high nibble aligns the text.
enum MESSAGE_BOX_TYPE : UINT8 {
  kMessageBoxNoButtons,
  kMessageBoxOk,
  kMessageBoxOkCancel,
  kMessageBoxYesNo,
  kMessageBoxCustomButtons,
  kMessageBoxProgress,
};

inline constexpr UINT8 kMessageBoxNoChoice = 0xFF;
// In the flags of ShowMessageDialogEx; the other bits are the box's colour type.
inline constexpr UINT32 kMessageBoxClearScreen = 0x1000;
// The only mode of ShowPostTextEx.
inline constexpr UINT64 kPostTextAtCursor = 1;

enum class PROGRESS_OPERATION : UINT8 { Open = 1, Update, Close };

enum class POST_MENU_ITEM_TYPE : UINT8 { Normal, Disabled, Hidden, ExitKey };

struct POST_MENU_ITEM {
  EFI_STRING_ID Text;
  UINT16 Reserved;
  EFI_INPUT_KEY HotKey;
  UINT32 HotKeyShiftState;
  // Choosing an item without a callback ends the menu.
  void (*Callback)(void* UserData, void* Menu, UINT16* Selection, void* Argument);
  void* UserData;
  POST_MENU_ITEM_TYPE Type;
};
static_assert(sizeof(POST_MENU_ITEM) == 40 && offsetof(POST_MENU_ITEM, Type) == 32);

enum class FIELD_FILTER : UINT8 { Any, Digits, Letters, LettersAndDigits, Callback };

struct MULTI_FIELD_ITEM {
  EFI_STRING_ID Label;
  UINT8 MaxLength;
  FIELD_FILTER Filter;
  BOOLEAN Masked;
  CHAR16* Text;  // MaxLength + 1 characters: the initial text, and the edited one on success
};
static_assert(sizeof(MULTI_FIELD_ITEM) == 16);

// Says whether a field accepts a character.
using FIELD_FILTER_CALLBACK = BOOLEAN (*)(UINT16 FieldIndex, CHAR16 Character, const CHAR16* FieldText);

// The dialog calls that the post-screen protocol and its override have in common.
using SHOW_MESSAGE_DIALOG = EFI_STATUS(const CHAR16* Title, const CHAR16* Text, UINT8 Type, UINT8* Choice);
using OPEN_POST_PROGRESS_BAR = EFI_STATUS(UINT64 X, UINT64 Y, UINT64 Width, UINT64 Height, UINT64 Steps);
using STEP_POST_PROGRESS_BAR = EFI_STATUS();
// Returns a POST_PHASE. The arguments mean something only to the override.
using GET_POST_PHASE = UINT64(UINT64 First, UINT64 Second, UINT64 Third, UINT64 Fourth);
using SHOW_INFO_DIALOG = EFI_STATUS(const CHAR16* Title, const CHAR16* Text, UINT64 Seconds, EFI_EVENT* Timer);
// A null handle stands for the setup's own strings.
using SHOW_MENU_DIALOG = EFI_STATUS(EFI_HII_HANDLE Strings, EFI_STRING_ID Title, EFI_STRING_ID Legend,
                                    POST_MENU_ITEM* Items, UINT16 ItemCount, UINT16* Selection);
using SHOW_MESSAGE_DIALOG_EX = EFI_STATUS(const CHAR16* Title, const CHAR16* Text, const CHAR16* Legend, UINT32 Flags,
                                          UINT8 Type, const EFI_STRING_ID* Labels, UINT16 LabelCount,
                                          const KEY_RECORD* ExitKeys, UINT16 ExitKeyCount, UINT8* Choice,
                                          KEY_RECORD* Key);
using SHOW_PROGRESS_DIALOG = EFI_STATUS(PROGRESS_OPERATION Operation, const CHAR16* Title, const CHAR16* Text,
                                        const CHAR16* Legend, UINT64 Percent, void** Box, KEY_RECORD* Key);
using SHOW_MULTI_FIELD_ENTRY_DIALOG = EFI_STATUS(EFI_HII_HANDLE Strings, EFI_STRING_ID Title, MULTI_FIELD_ITEM* Items,
                                                 UINT16 ItemCount, FIELD_FILTER_CALLBACK Filter);

// Lets a driver say that it has drawn over the boot logo.
struct BOOT_LOGO_NOTIFICATION_PROTOCOL {
  static constexpr EFI_GUID kGuid = "73905351-EB4D-4637-A83B-D1BF6C1C48EB"_guid;

  EFI_STATUS (*MarkBootLogoGone)();
};

struct POST_SCREEN_PROTOCOL {
  static constexpr EFI_GUID kGuid = "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid;

  // The boot manager calls this once the drivers are connected. In a normal boot it does not return.
  EFI_STATUS (*RunPostAndBootFlow)();
  EFI_STATUS (*ShowPostText)(const CHAR16* Text);
  EFI_STATUS (*ShowPostTextEx)(const CHAR16* Text, UINT64 Mode);
  // The colours are 0x00RRGGBB.
  EFI_STATUS(*DrawTextOnLogoScreen)
  (const CHAR16* Text, INT64 X, INT64 Y, IMAGE_PLACEMENT Placement, UINT32 Foreground, UINT32 Background);
  SHOW_MESSAGE_DIALOG* ShowMessageDialog;
  EFI_STATUS (*LeaveLogoForTextScreen)();
  EFI_STATUS (*SetPostTextCursor)(UINT64 Column, UINT64 Row);
  EFI_STATUS (*GetPostTextCursor)(UINT64* Column, UINT64* Row);
  OPEN_POST_PROGRESS_BAR* OpenPostProgressBar;
  STEP_POST_PROGRESS_BAR* StepPostProgressBar;
  GET_POST_PHASE* GetPostPhase;
  SHOW_INFO_DIALOG* ShowInfoDialog;
  EFI_STATUS (*SetPostTextColour)(UINT8 Attribute);
  SHOW_MENU_DIALOG* ShowMenuDialog;
  SHOW_MESSAGE_DIALOG_EX* ShowMessageDialogEx;
  SHOW_PROGRESS_DIALOG* ShowProgressDialog;
  EFI_STATUS (*GetPostTextColour)(UINT8* Attribute);
  SHOW_MULTI_FIELD_ENTRY_DIALOG* ShowMultiFieldEntryDialog;
  EFI_STATUS (*MarkBootLogoGone)();
};
static_assert(sizeof(POST_SCREEN_PROTOCOL) == 19 * sizeof(void*));
