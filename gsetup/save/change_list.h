// What the user has changed since setup first opened in this boot.
#pragma once

#include <string>
#include <vector>

#include "forms/tables/records.h"
#include "platform/bytes.h"

// One "Prompt [old]->[new]" for each changed question, in page order, without repeats: a password shows no value, and
// a boot or driver order gives a line for each slot that now holds another option. A question that is hidden now, and
// a change that a lock keeps from being saved until a restart, end in a note that says so.
std::vector<std::u16string> CollectChangeList();

// What those lines are about, once each: for a form set of another driver its name, for every other setting its prompt.
std::vector<std::u16string> CollectChangedSubjects();

// The title of a form set, naming its device where that tells it apart from another.
std::u16string GetFormSetName(EFI_HII_HANDLE HiiHandle);

// A page of another driver's form set, or one of the board's own pages other than those that only show the state of
// devices.
bool IsSettingsPage(const SETUP_PAGE_RECORD& Page);

// A visible one-of, check box, number or string that is not one of the engine's special rows.
bool IsPlainSetting(const SETUP_CONTROL_RECORD& Control);

// Without surrounding blanks.
std::u16string GetSettingPrompt(const SETUP_CONTROL_RECORD& Control);

// The text for a plain setting with these bytes as its value, without colour codes or tags.
std::u16string FormatSettingValue(const SETUP_CONTROL_RECORD& Control, ByteSpan Value);
