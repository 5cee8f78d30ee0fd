// Logs the boot flow's milestones as they are signalled.
#include "board/debug_log/debug_log.h"
#include "engine/support/events.h"
#include "platform/libc/image_entry.h"
#include "platform/protocols/boot_flow.h"

namespace {

void OnMilestone(EFI_EVENT, void* Guid) {
  board::Log(u"milestone: %g", Guid);
}

}  // namespace

EFI_STATUS ImageMain() {
  static EFI_GUID gMilestones[] = {kBeforeCmosCheckGuid, kBeforeTimeoutGuid,         kAfterTimeoutGuid,
                                   kAfterSetupGuid,      kAfterFirstBootAttemptGuid, kBeforeImageStartGuid,
                                   kAfterImageReturnGuid};
  for (EFI_GUID& Guid : gMilestones) {
    EFI_EVENT Event;
    CreateProtocolNotify(&Event, Guid, OnMilestone, &Guid);
  }
  return EFI_SUCCESS;
}
