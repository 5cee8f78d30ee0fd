// Calls the drivers of interactive questions: when their forms open, when values are retrieved, around a change and
// for defaults.
//
// An edit goes: SaveCallbackOldValue, write the new value into the cache, RunQuestionCallback with Changing.
#pragma once

#include "forms/tables/records.h"
#include "platform/uefi/status.h"

enum class EngineAction : UINT16 {
  Changing = 1,  // followed by CHANGED when the driver accepts
  Retrieve = 2,
  FormOpen = 3,
  FormClose = 4,
  DefaultStandard = 0x1000,
  DefaultManufacturing = 0x1001,
};

// Set by the page-action dispatcher when a driver asked to discard its form; keeps the driver's value out of the cache.
extern bool gDiscardRequested;

// The number of items of the ordered list being edited; 0 stands for all its containers.
extern UINT16 gOrderedListItemCount;

// Calls the question's driver and carries out the action that it requests.
EFI_STATUS CallConfigAccess(const SETUP_CONTROL_RECORD& Control, IfrType Type, EFI_IFR_TYPE_VALUE& Value,
                            EFI_BROWSER_ACTION Action);

// Sends CHANGED with a 64-bit value. The driver's action request is ignored.
EFI_STATUS CallConfigAccessChanged(EFI_HII_HANDLE HiiHandle, UINT16 QuestionId, UINT64 Value);

// Hands the question's value to its driver and writes back what the driver returns. While the driver is asked the cache
// holds the saved old value, which stays when it refuses.
EFI_STATUS RunQuestionCallback(const SETUP_CONTROL_RECORD& Control, EngineAction Action);

// Sends CHANGING with the control's prompt string id; for actions that refresh.
EFI_STATUS RunStringQuestionCallback(const SETUP_CONTROL_RECORD& Control);

// Keeps an interactive question's cached value for the next callback. Null only drops what was kept.
void SaveCallbackOldValue(const SETUP_CONTROL_RECORD* Control);

// Keeps the text typed into an interactive password for the next callback.
void SaveCallbackOldString(const SETUP_CONTROL_RECORD& Control, const CHAR16* Text);

void RunCallbacksForAllPages(EngineAction Action);
