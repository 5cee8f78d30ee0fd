// The actions on all of setup's variables: save them, discard the changes, load defaults, leave.
#pragma once

#include <vector>

#include "engine/variables/cache_entry.h"
#include "forms/text/message_box.h"

inline constexpr EFI_GUID kBeforeSaveGuid = "F7AE935C-E0CF-42C6-A634-E92D73AEB107"_guid;
inline constexpr EFI_GUID kAfterSaveGuid = "D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1"_guid;
inline constexpr EFI_GUID kBootOrderChangedGuid = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;
inline constexpr EFI_GUID kPreviousValuesLoadedGuid = "AD138458-C1BF-4D2A-A806-6DFDA004024F"_guid;
inline constexpr EFI_GUID kDefaultsLoadedGuid = "855FBEB3-0535-4A69-9B6C-2A90E5739707"_guid;

// The first word of the variable with this id tells its driver that the save is followed by a reset.
constexpr UINT32 kResetNoticeVarStoreId = 0xF017;

extern bool gResetRequired;  // a reset is due when setup ends
extern bool gExitRequested;  // values were saved, or setup is to be left

// The language variable as it was stored when setup opened; discarding the changes writes it back.
extern PoolBuffer gLanguageAtEntry;

// The variables whose changes the last save could not write, in index order; the others it wrote.
extern std::vector<UINT32> gUnsavedVariables;

// Writes every variable to storage. EFI_ABORTED, with nothing written, when a no-submit check holds (its message has
// been shown). Otherwise every write is tried, and the first failure of a changed variable is returned.
EFI_STATUS SaveSetupVariables();

// A store of a form set that setup did not come with, whose driver the user may not know as part of setup.
bool IsOtherDriversStore(UINT32 Index);

// Each returns whether the variables were saved.
bool SaveChanges(const MESSAGE_RECORD* Confirmation = nullptr);
bool SaveAndReset();

// Reads every variable from storage again. EFI_ABORTED when the user declines.
EFI_STATUS LoadPreviousValues(bool Ask = false);

// Gives every question its value in `Defaults`; passwords, the language and the engine's own state are kept.
void LoadDefaultValues(const VariableCache& Defaults, const MESSAGE_RECORD* Confirmation = nullptr);

// Returns whether the user agreed and the changes were discarded.
bool ExitWithoutSaving();
