// The dialog in which a password question is set, changed or cleared.
#pragma once

struct SETUP_CONTROL_RECORD;

// The control may be a copy that goes with its row.
void OpenPasswordDialog(const SETUP_CONTROL_RECORD& Control);

// The question that the dialog was last opened for, or null.
const SETUP_CONTROL_RECORD* GetPasswordDialogQuestion();

// Wipes what was typed and shows the dialog afresh for the same question.
void ReloadPasswordDialog();
