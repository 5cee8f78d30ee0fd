// Carries out what the user does to a question of a form.
#pragma once

#include "forms/tables/records.h"
#include "toolkit/widgets/item_value.h"

// Follows a goto, runs an action, opens the password dialog, or puts a new value into the cache and offers it to the
// question's driver. The page then shows what the cache holds. Takes a copy, since the question's row may go meanwhile.
void CommitQuestion(SETUP_CONTROL_RECORD Control, const ItemValue& Value);

// Says that the question's variable is locked until the next restart, where it is, and returns whether it said so.
bool RefuseLockedChange(const SETUP_CONTROL_RECORD& Control);
