// A post-screen override that notes what it is handed and what it is asked.
#pragma once

#include <map>

#include "platform/protocols/post_screen_override.h"
#include "tests/host/rig/firmware.h"

// The protocol's members are plain function pointers, whose lambdas can't capture, so all state
// here is static. Install empties Calls and Data but leaves Grants as the last test set it.
struct FakeOverride {
  static void Install() {
    Calls.clear();
    Data.clear();
    // Being static, the table is filled in once per process, so a member that a test replaces
    // stays replaced in later installs.
    static POST_SCREEN_OVERRIDE_PROTOCOL Protocol = {
        .ShowMessageDialog = [](auto...) { return Note(u"message"); },
        .OpenPostProgressBar = [](auto...) { return Note(u"open bar"); },
        .StepPostProgressBar = [] { return Note(u"step bar"); },
        .GetPostPhase = [](UINT64 First, UINT64, UINT64, UINT64) { return First; },
        .ShowInfoDialog = [](auto...) { return Note(u"info"); },
        .ShowMenuDialog = [](auto...) { return Note(u"menu"); },
        .ShowMessageDialogEx = [](auto... Arguments) { return Note(std::get<0>(std::tuple(Arguments...))); },
        .ShowProgressDialog = [](auto...) { return Note(u"progress"); },
        .ShowMultiFieldEntryDialog = [](auto...) { return Note(u"fields"); },
        .Initialize = [](auto...) { return EFI_SUCCESS; },
        .RegisterEngineData =
            [](ENGINE_DATA_ID Id, BOOLEAN, void* First, void* Second) {
              // Some data comes in the first pointer and some in the second; the first wins when
              // both are set.
              Data[Id] = First != nullptr ? First : Second;
              return EFI_SUCCESS;
            },
        .PromptPassword =
            [](PASSWORD_PROMPT, UINT64*, UINT64) {
              // The note's status is dropped because this member answers with an access level.
              Note(u"password");
              return Grants;
            },
    };
    rig::Install(&Protocol);
  }

  static EFI_STATUS Note(const CHAR16* Call) {
    Calls.push_back(rig::ToUtf8(Call));
    return kAnswer;
  }

  // A warning is neither EFI_SUCCESS nor an error, so a test can tell this answer from the results
  // that the engine gives itself.
  static constexpr EFI_STATUS kAnswer = EFI_WARN_DELETE_FAILURE;
  static inline ACCESS_LEVEL Grants = ACCESS_LEVEL::None;
  static inline std::vector<std::string> Calls;
  static inline std::map<ENGINE_DATA_ID, void*> Data;
};
