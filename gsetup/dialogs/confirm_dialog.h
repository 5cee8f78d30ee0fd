// The dialog in which every consequential question is asked, and the message box that has the same look.
#pragma once

#include <string_view>

#include "forms/text/message_box.h"
#include "gsetup/actions/setup_action.h"

// Returns at once. Either button goes back to the tree that asked, and then carries the action out or cancels it.
void ShowConfirmDialog(const MESSAGE_RECORD& Message, SETUP_ACTION Action);

inline constexpr UINT8 kChoiceOk = 0;  // also Yes
inline constexpr UINT8 kChoiceCancel = 1;

// Waits for the answer. A type other than kMessageBoxOk and kMessageBoxYesNo has Ok and Cancel. Focused is the
// button that has the focus as the box opens.
UINT8 RunMessageBox(std::u16string_view Title, std::u16string_view Text, UINT8 Type, UINT8 Focused = kChoiceOk);
