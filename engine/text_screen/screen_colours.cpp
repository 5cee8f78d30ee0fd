#include "engine/text_screen/screen_colours.h"

#include "platform/uefi/console.h"

void GetScreenColoursDefault(SCREEN_COLOURS& Colours) {
  Colours = {
      .Background = EFI_BACKGROUND_LIGHTGRAY,
      .Foreground = EFI_DARKGRAY,
      .SecondaryBackground = EFI_BACKGROUND_LIGHTGRAY,
      .SecondaryForeground = EFI_BLUE,
      .SelectedBackground = EFI_BACKGROUND_LIGHTGRAY,
      .SelectedForeground = EFI_WHITE,
      .UnselectedBackground = EFI_BACKGROUND_LIGHTGRAY,
      .UnselectedForeground = EFI_BLUE,
      .LabelBackground = EFI_BACKGROUND_LIGHTGRAY,
      .LabelForeground = EFI_WHITE,
      .UnselectedLabelForeground = EFI_BLUE,
      .EditBackground = EFI_BACKGROUND_BLUE,
      .EditForeground = EFI_WHITE,
      .PopupForeground = EFI_WHITE,
      .PopupBackground = EFI_BACKGROUND_BLUE,
  };
}
