// Logs the boot flow's milestones as they are signalled, and when.
#include "board/debug_log/debug_log.h"
#include "engine/support/events.h"
#include "platform/libc/image_entry.h"
#include "platform/protocols/boot_flow.h"
#include "tests/machine/firmware/probe.h"

namespace {

void OnMilestone(EFI_EVENT, void* Guid) {
  const UINT64 Now = ReadTimeStampCounter();
  board::Log(u"milestone: %g at %ld us", Guid, rig::TicksToMicroseconds(Now));
}

}  // namespace

EFI_STATUS ImageMain() {
  GetTscFrequency();  // measured now, so that no milestone waits for it
  static EFI_GUID gMilestones[] = {kBeforeCmosCheckGuid, kBeforeTimeoutGuid,         kAfterTimeoutGuid,
                                   kAfterSetupGuid,      kAfterFirstBootAttemptGuid, kBeforeImageStartGuid,
                                   kAfterImageReturnGuid};
  for (EFI_GUID& Guid : gMilestones) {
    EFI_EVENT Event;
    CreateProtocolNotify(&Event, Guid, OnMilestone, &Guid);
  }
  return EFI_SUCCESS;
}
