// Keeps the variable cache and the defaults in step with the variable table as form sets come and go.
#pragma once

#include "platform/uefi/hii.h"

// Gives each array that exists one entry for each variable.
void ResizeVariableCaches();

// Makes sure that the questions without a store have their memory; they start from their defaults where those are
// known.
void SeedQuestionMemory();

// Reads the variables of a form set that was added or updated, and notes its defaults. Questions take their defaults
// only where storage has nothing.
void GrowVariableCache(EFI_HII_HANDLE HiiHandle);

// After a driver has updated its form set, the questions that no store holds may stand for other things, as the rows of
// a list that lost an entry do: they take their defaults again, and the driver's answer where it is asked for one.
void ResetQuestionMemory(EFI_HII_HANDLE HiiHandle);

// Frees the variables of a removed form set for another to claim, and forgets the values that only its driver could
// store.
void ReleaseVariables(EFI_HII_HANDLE HiiHandle);

// Writes "DynamicPageCount": the number of loaded form sets that want a place in the menu.
void PublishDynamicPageCount();
