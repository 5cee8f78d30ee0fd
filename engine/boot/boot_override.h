// The special controls that boot something or run an action when they are chosen. The text-mode pages and the
// graphical setup both dispatch them here, each lending its own screen.
#pragma once

#include "platform/uefi/types.h"

struct SETUP_CONTROL_RECORD;
struct SPECIAL_CONTROL_RECORD;

// What a setup front end does around a boot that a special control asks for.
class SpecialControlScreen {
 public:
  // A boot was asked for while a change waits for a reset: offer to save and reset instead.
  virtual void OfferSaveAndReset() = 0;
  // The screen is lent to what is booted, and taken back should that return.
  virtual void LendScreen() = 0;
  virtual void TakeScreenBack() = 0;
  // None of the control's files started.
  virtual void ReportFailedLaunch() = 0;
  // The boot menu's entry did not start, for that reason.
  virtual void ReportFailedBoot(UINTN Entry, EFI_STATUS Status) = 0;

 protected:
  ~SpecialControlScreen() = default;
};

// Selects a legacy group and counts its members for the page of its priorities.
void ShowLegacyGroup(UINT16 Position);

// Boots the firmware file that a special control names and, when that does not start, the first of its file paths
// that does.
EFI_STATUS BootSpecialControlFile(const SPECIAL_CONTROL_RECORD& Special);

// True when the control was a special one that has had its whole effect, so that its target page is not to be opened.
// A controller's repair that asks for its driver's form makes that form the control's target page.
bool RunSpecialControl(SETUP_CONTROL_RECORD& Control, SpecialControlScreen& Screen);
