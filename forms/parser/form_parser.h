// Compiles the statements of one form into the controls of its page.
#pragma once

#include "forms/parser/form_set_source.h"

void ParseForm(FORM_SET_SOURCE& Source, const EFI_IFR_OP_HEADER* Form, SETUP_PAGE_RECORD& Page);

// What every page needs once its controls are there, compiled or built in: the kinds of its check boxes, the questions
// that its checks belong to, its controls' identities and their refresh events.
void CompletePage(SETUP_PAGE_RECORD& Page);
