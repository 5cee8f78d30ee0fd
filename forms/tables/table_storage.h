// Owns the page and control records behind the tables. For the loader and the parser only.
#pragma once

#include "forms/tables/records.h"

// Appends an empty page, its PageId set, to the page table.
SETUP_PAGE_RECORD& AddPageRecord();

// Appends a copy of `Control` to `Page`, in a released slot when there is one.
SETUP_CONTROL_RECORD& AddControlRecord(SETUP_PAGE_RECORD& Page, SETUP_CONTROL_RECORD Control);

// Blanks the page's controls and empties its list. The records stay allocated: screens may still point at them.
void ReleasePageControls(SETUP_PAGE_RECORD& Page);

// Frees every page and control.
void ClearPageTable();

// The first question with that id on the page, else on any page of the same form set; null when there is none.
SETUP_CONTROL_RECORD* FindQuestion(UINTN PageIndex, UINT16 QuestionId);

// The first rule with that id on the page; null when there is none.
SETUP_CONTROL_RECORD* FindRule(UINTN PageIndex, UINT8 RuleId);
