// The colours of the text-mode popups and controls.
#pragma once

#include "platform/uefi/types.h"

// In the order of the colour table. Each is a foreground, or a background already shifted into the high nibble.
struct SCREEN_COLOURS {
  UINT8 Background;
  UINT8 Foreground;
  UINT8 SecondaryBackground;
  UINT8 SecondaryForeground;
  UINT8 SelectedBackground;
  UINT8 SelectedForeground;
  UINT8 UnselectedBackground;
  UINT8 UnselectedForeground;
  UINT8 LabelBackground;
  UINT8 LabelForeground;
  UINT8 UnselectedLabelForeground;
  UINT8 EditBackground;
  UINT8 EditForeground;
  UINT8 PopupForeground;
  UINT8 PopupBackground;
};

// Runs HOOK_GET_SCREEN_COLOURS.
SCREEN_COLOURS GetScreenColours();
void GetScreenColoursDefault(SCREEN_COLOURS& Colours);
