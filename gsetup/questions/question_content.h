// What the widgets of a form's statement show.
#pragma once

#include "forms/tables/records.h"
#include "gsetup/items/item_content.h"

// Number, when not 0, takes the place of the conversion in a repeated control's prompt ("Boot Option #%d").
std::u16string GetQuestionPrompt(const SETUP_CONTROL_RECORD& Control, UINTN Number = 0);
std::u16string GetQuestionHelp(const SETUP_CONTROL_RECORD& Control);

// The cached value with its limits or options. A one-of whose value is none of its options is repaired in the cache.
ITEM_CONTENT GetQuestionContent(const SETUP_CONTROL_RECORD& Control);
