#include "gsetup/dialogs/post_dialogs.h"

#include <vector>

#include "engine/support/hii_strings.h"
#include "engine/support/strings.h"
#include "gsetup/dialogs/confirm_dialog.h"
#include "gsetup/dialogs/popup_menu.h"
#include "gsetup/dialogs/progress_box.h"

EFI_STATUS GraphicalDisplayMsgBox(const CHAR16* Title, const CHAR16* Text, UINT8 Type, UINT8* Choice) {
  const UINT8 Answer = RunMessageBox(TextView(Title), TextView(Text), Type);
  if (Choice)
    *Choice = Answer;
  return EFI_SUCCESS;
}

EFI_STATUS MessageBoxIdText(EFI_STRING_ID Title, const CHAR16* Text, UINT8 Type, UINT8* Choice) {
  return GraphicalDisplayMsgBox(GetHiiText(Title).c_str(), Text, Type, Choice);
}

EFI_STATUS MessageBoxIds(EFI_STRING_ID Title, EFI_STRING_ID Text, UINT8 Type, UINT8* Choice) {
  return MessageBoxIdText(Title, GetHiiText(Text).c_str(), Type, Choice);
}

EFI_STATUS GraphicalDisplayMenu(EFI_HII_HANDLE Strings, EFI_STRING_ID Title, EFI_STRING_ID Legend,
                                POST_MENU_ITEM* Items, UINT16 ItemCount, UINT16* Selection) {
  if (!Items || !Selection)
    return EFI_INVALID_PARAMETER;
  if (!Strings)
    Strings = kOwnHiiHandle;

  std::vector<std::u16string> Rows;
  std::vector<UINT16> ItemOfRow;
  for (UINT16 Index = 0; Index < ItemCount; ++Index) {
    POST_MENU_ITEM& Item = Items[Index];
    if (Item.Type == POST_MENU_ITEM_TYPE::Hidden || Item.Type == POST_MENU_ITEM_TYPE::ExitKey)
      continue;
    if (Item.Text == kUnselectableItemText) {
      Item.Type = POST_MENU_ITEM_TYPE::Hidden;
      continue;
    }
    Rows.push_back(GetHiiText(Strings, Item.Text));
    ItemOfRow.push_back(Index);
  }

  const std::optional<UINTN> Row = RunPopupMenu(GetHiiText(Strings, Title), GetHiiText(Strings, Legend), Rows);
  if (!Row)
    return EFI_UNSUPPORTED;
  *Selection = ItemOfRow[*Row];
  return EFI_SUCCESS;
}

EFI_STATUS GraphicalDisplayProgress(PROGRESS_OPERATION Operation, const CHAR16* Title, const CHAR16* Text,
                                    const CHAR16*, UINT64 Percent, void** Box, KEY_RECORD*) {
  if (!gST->ConOut)
    return EFI_NOT_READY;
  if (Operation == PROGRESS_OPERATION::Update && (!Box || !*Box))
    return EFI_UNSUPPORTED;

  void* Handle = nullptr;
  if (Operation == PROGRESS_OPERATION::Open || Operation == PROGRESS_OPERATION::Update)
    Handle = ShowProgressBox(TextView(Title), TextView(Text), static_cast<UINT8>(Percent));
  else if (Operation == PROGRESS_OPERATION::Close)
    CloseProgressBox();
  else
    return EFI_SUCCESS;
  if (Box)
    *Box = Handle;
  return EFI_SUCCESS;
}
