// The dialog in which a password question is set, changed or cleared.
#pragma once

struct SETUP_CONTROL_RECORD;

// The control may be a copy that goes with its row.
void OpenPasswordDialog(const SETUP_CONTROL_RECORD& Control);

// The answers to the dialog's own questions. Both act on the question that it was last opened for.
void LoadPasswordDialog();
void ClearDialogPassword();
