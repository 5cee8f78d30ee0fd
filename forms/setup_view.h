// What the forms browser asks of the screens that present its pages. The graphical setup implements these.
#pragma once

#include "engine/support/hii_strings.h"
#include "forms/tables/records.h"
#include "platform/uefi/status.h"

// Carries out the EFI_BROWSER_ACTION_REQUEST that a driver's callback returned, on the page being shown.
EFI_STATUS DispatchPageAction(UINTN ActionRequest);

// Around every call into another driver: its callback, a read or a write of its store. The driver may draw on the
// console meanwhile, as with a popup or a file dialog of its own; then the whole screen is shown again afterwards. It
// may also bring its strings up to date, so the strings kept by a read scope are forgotten. Begin gives what End takes.
UINT64 BeginDriverCall();
void EndDriverCall(UINT64 Began);

class DRIVER_CALL_SCOPE {
 public:
  DRIVER_CALL_SCOPE() : mBegan(BeginDriverCall()) {}
  DRIVER_CALL_SCOPE(const DRIVER_CALL_SCOPE&) = delete;
  DRIVER_CALL_SCOPE& operator=(const DRIVER_CALL_SCOPE&) = delete;
  ~DRIVER_CALL_SCOPE() {
    ForgetHiiReads();
    EndDriverCall(mBegan);
  }

 private:
  UINT64 mBegan;
};

// The index of the page being shown.
UINTN GetShownPageIndex();

// The page's form set is being removed or replaced: retire the node built for it, if any. The record is still whole.
void RetirePageNode(const SETUP_PAGE_RECORD& Page);

// Builds the rows of the pages from `FirstPage` up to, not including, `EndPage`.
void BuildFormPageRows(UINTN FirstPage, UINTN EndPage);

// Shows a page, building it first when needed.
void OpenPageByIndex(UINTN PageIndex);

// A form set came or went: bring the built pages in step. The records of other form sets have kept their addresses.
void SyncItemsWithEngineControls();
