// Compiles a form set into pages, controls and variables.
#pragma once

#include "forms/parser/form_set_source.h"
#include "platform/uefi/status.h"

// A form takes the place of the page that it had before, if that is vacant, so that page indexes stay as they were.
// EFI_ABORTED for a form set that is not meant for setup, EFI_INVALID_PARAMETER for a form map without a method. The
// targets of its submenus are left to ResolveRefTargets.
EFI_STATUS ParseFormSet(FORM_SET_SOURCE& Source);
