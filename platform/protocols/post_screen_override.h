// An optional platform protocol that takes over the post-screen dialogs and the password prompt.
#pragma once

#include "platform/protocols/post_screen.h"
#include "platform/uefi/services.h"

// Shared by the engine and the override, which may write it.
struct POST_SCREEN_FLAGS {
  UINT8 Reserved[2];
  BOOLEAN NeverBoot;  // the flow returns to setup instead of booting
  BOOLEAN OverrideOwnsPostPhase;
};
static_assert(sizeof(POST_SCREEN_FLAGS) == 4);

// One row of the language table, as the override sees it.
struct LANGUAGE_ENTRY {
  CHAR8* Code;
  CHAR16* WideCode;
  CHAR16* DisplayName;
  EFI_STRING_ID DisplayNameId;
};

// The engine state whose address is handed to the override, with the argument that carries it.
enum class ENGINE_DATA_ID : UINT64 {
  HiiHandle = 0,                // first: EFI_HII_HANDLE*
  Languages = 3,                // first: LANGUAGE_ENTRY**, second: UINTN* count
  GraphicsOutput = 4,           // first: EFI_GRAPHICS_OUTPUT_PROTOCOL**
  PostPhase = 5,                // second: POST_PHASE*
  QuietBoot = 6,                // second: BOOLEAN*
  Flags = 7,                    // second: POST_SCREEN_FLAGS*
  BootOptionPlaceholder = 8,    // second: UINT16*
  DriverOptionPlaceholder = 9,  // second: UINT16*
  BgrtTable = 12,               // second: the address of the table pointer
  BgrtTableKey = 13,            // second: UINTN*
};

enum class PASSWORD_PROMPT : UINT32 { PowerOn, Setup };
enum class ACCESS_LEVEL : UINT32 { None, User, Administrator };

struct POST_SCREEN_OVERRIDE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "113FD31A-BE8B-418B-B034-7EAFE5C60C99"_guid;

  SHOW_MESSAGE_DIALOG* ShowMessageDialog;
  OPEN_POST_PROGRESS_BAR* OpenPostProgressBar;
  STEP_POST_PROGRESS_BAR* StepPostProgressBar;
  GET_POST_PHASE* GetPostPhase;
  SHOW_INFO_DIALOG* ShowInfoDialog;
  SHOW_MENU_DIALOG* ShowMenuDialog;
  SHOW_MESSAGE_DIALOG_EX* ShowMessageDialogEx;
  SHOW_PROGRESS_DIALOG* ShowProgressDialog;
  SHOW_MULTI_FIELD_ENTRY_DIALOG* ShowMultiFieldEntryDialog;
  void* PlatformMembers[3];
  EFI_STATUS (*Initialize)(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE* SystemTable);
  void* PlatformMember;
  EFI_STATUS (*RegisterEngineData)(ENGINE_DATA_ID Id, BOOLEAN Register, void* First, void* Second);
  // ACCESS_LEVEL::None means refused.
  ACCESS_LEVEL (*PromptPassword)(PASSWORD_PROMPT Prompt, UINT64* TriesLeft, UINT64 Reserved);
};
static_assert(sizeof(POST_SCREEN_OVERRIDE_PROTOCOL) == 16 * sizeof(void*));
