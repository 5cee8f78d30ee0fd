#include "board/boot_manager/post_steps.h"

#include "board/debug_log/debug_log.h"
#include "engine/support/variables.h"
#include "platform/protocols/board_post.h"

namespace board {
namespace {

template <typename T>
void EnsureBootOnlyVariable(const CHAR16* Name, const EFI_GUID& Guid, T Default) {
  UINT32 Attributes = 0;
  if (ReadVariable<T>(Name, Guid, &Attributes) && Attributes == kStoredBootVariable)
    return;
  DeleteVariable(Name, Guid);
  WriteVariable(Name, Guid, kStoredBootVariable, Default);
}

void OnReadyToBoot(EFI_EVENT, void*) {
  if (const auto* Post = LocateProtocol<BOARD_POST_PROTOCOL>())
    Post->FreezeSecurityDrives();
}

}  // namespace

void CreatePostVariables() {
  EnsureBootOnlyVariable(kCheckUserPasswordName, kCheckUserPasswordGuid, UINT8{1});
  EnsureBootOnlyVariable(kTpmBootFlowName, kTpmBootFlowGuid, BOOT_FLOW::Normal);
}

void HandOverHotKeys() {
  const auto* Post = LocateProtocol<BOARD_POST_PROTOCOL>();
  if (Post == nullptr)
    return;
  UINT8 SetupRequested = 0;
  BOOT_FLOW Flow = BOOT_FLOW::Normal;
  if (!EFI_ERROR(Post->BoardPollHotKey(&SetupRequested, &Flow)))
    Log(u"board: an early key asks for setup %d, boot flow %x", SetupRequested, Flow);
  Post->BoardStopHotKeyPoll();
}

void FreezeDrivesAtReadyToBoot() {
  EFI_EVENT Event = nullptr;
  gBS->CreateEventEx(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnReadyToBoot, nullptr, &kReadyToBootEventGroup, &Event);
}

}  // namespace board
