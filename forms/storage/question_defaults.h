// Applies the default values that the questions themselves declare.
#pragma once

#include "engine/variables/cache_entry.h"
#include "forms/tables/records.h"

enum class DefaultKind { Standard, Manufacturing };

// Writes the control's two defaults into gMfgDefaults and gStdDefaults. The language, the boot order and the legacy
// device order have no such defaults. Returns whether the control had any.
bool StoreControlDefaults(const SETUP_CONTROL_RECORD& Control);

// A copy of the stored variables with the defaults of the questions of all routed variables written over it.
EFI_STATUS BuildDefaultsFromQuestions(VariableCache& Defaults, DefaultKind Which);

// What a reset button does: gives every question of its page the default that it lists for `DefaultStoreId`.
EFI_STATUS WriteOptionValues(const SETUP_CONTROL_RECORD& Button, UINT16 DefaultStoreId);
