// Gives a form set's stores their records in the variable table, and its questions their places in them.
#pragma once

#include <optional>

#include "forms/parser/form_set_source.h"

// Adds a "Setup" variable of the form set's GUID unless the table has one.
void EnsureSetupVariable(const EFI_GUID& FormSetGuid);

// Finds, claims or adds a variable for each store that the form set declares.
void ParseVarStores(FORM_SET_SOURCE& Source);

// Sets the variable and the offset of a question that is being compiled.
void BindQuestionStorage(FORM_SET_SOURCE& Source, SETUP_CONTROL_RECORD& Control);

// The same for a built-in question, whose variable the setup data names; claims that variable.
void BindBuiltinQuestionStorage(FORM_SET_SOURCE& Source, SETUP_CONTROL_RECORD& Control);

std::optional<UINT32> FindVariableByVarStoreId(EFI_HII_HANDLE HiiHandle, UINT16 VarStoreId);

// Whether the variable holds the values of questions that have no store.
bool IsQuestionMemory(const SETUP_VARIABLE_RECORD& Variable);
