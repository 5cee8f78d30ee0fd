// What the board's own drivers may ask of setup while it runs: the edited variables, dialogs and the defaults.
#pragma once

#include "platform/uefi/hii.h"

// Signalled each time that setup opens, once the protocol is there.
inline constexpr EFI_GUID kBoardHelperReadyGuid = "56A12F31-1AE8-47E8-AB28-4AAF6BDAA834"_guid;

struct BOARD_CACHED_VARIABLE {
  UINT8* Data;
  UINTN Size;
};

// Valid until setup next opens or loads another form set.
struct BOARD_VARIABLE_TABLES {
  BOARD_CACHED_VARIABLE* Cache;  // one for each variable
  // A count, then for each variable the offset from here of its SETUP_VARIABLE_RECORD.
  const UINT32* Variables;
};

struct MESSAGE_BOX_REQUEST {
  UINT16 Reserved;
  EFI_STRING_ID Title;
  EFI_HII_HANDLE Strings;
  EFI_STRING_ID Text;
};
static_assert(offsetof(MESSAGE_BOX_REQUEST, Strings) == 8 && offsetof(MESSAGE_BOX_REQUEST, Text) == 16);

enum class PROFILE_OPERATION : UINTN {
  Load,  // the buffer holds a profile file, in pool memory that is now the callback's
  Save,  // the callback supplies the bytes to write, which stay its own
};

// The result of loading. Any other value is a failure too.
enum class PROFILE_RESULT : INTN { Loaded = 0, Damaged = -1, OtherPlatform = -2, OtherProcessor = -3 };

using PROFILE_CALLBACK = PROFILE_RESULT (*)(PROFILE_OPERATION Operation, UINTN* Size, void** Buffer);

struct BOARD_HELPER_PROTOCOL {
  static constexpr EFI_GUID kGuid = "451175CF-377B-4BBC-B0C3-F592C4920871"_guid;

  EFI_STATUS (*GetVariableTables)(BOARD_VARIABLE_TABLES* Tables);
  EFI_STATUS (*WriteVariableByIndex)(UINT32 Index, const void* Data, UINTN Size);
  // The stored value in pool memory that the caller frees, or null.
  void* (*ReadVariableByIndex)(UINT32 Index, UINTN* Size);
  // The chosen button, or 0xFF when the box could not be shown.
  UINT8 (*BoardShowMessageBox)(const MESSAGE_BOX_REQUEST* Request, UINT8 Type);
  // Gives the cache's own buffer: what is changed there is written by the next save.
  EFI_STATUS (*BoardFindVariable)(const CHAR16* Name, const EFI_GUID* Guid, void** Data, UINTN* Size);
  // While an edit box commits a string: bit 0 when "+" made it do so, bit 1 for "-".
  UINT64 (*BoardGetValue)();
  UINT64 (*Reserved)();
  // Size is the number of CHAR16 that the buffer has room for, its terminator included, so the text entered is at most
  // Size - 1 characters long. The buffer keeps its contents unless the user confirms.
  void (*BoardRunTextBox)(EFI_HII_HANDLE Strings, EFI_STRING_ID Title, EFI_STRING_ID Prompt, CHAR16* Buffer,
                          UINT16 Size);
  EFI_STATUS (*RunOcProfilePage)(PROFILE_CALLBACK Callback);
  void (*BoardLoadStdDefaults)();
};
static_assert(sizeof(BOARD_HELPER_PROTOCOL) == 10 * sizeof(void*));
