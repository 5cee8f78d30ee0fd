// What the forms browser asks of the screens that present its pages. The graphical setup implements these.
#pragma once

#include "forms/tables/records.h"
#include "platform/uefi/status.h"

// Carries out the EFI_BROWSER_ACTION_REQUEST that a driver's callback returned, on the page being shown.
EFI_STATUS DispatchPageAction(UINTN ActionRequest);

// A driver's callback or store was called, and it may have drawn on the console, as with a popup or a file dialog of
// its own: show the whole screen again.
void RedrawAfterDriverCall();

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
