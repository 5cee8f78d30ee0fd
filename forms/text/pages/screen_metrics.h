// Where the frames of a text-mode page lie, and the columns within them.
#pragma once

#include <span>

#include "forms/text/objects/base_object.h"

// In the order in which a page offers them an action.
enum class FRAME_KIND : UINT32 { Main, Title, ItemHelp, KeyHelp, TabStrip, Footer };

struct FRAME_RECORD {
  FRAME_KIND Kind;
  TEXT_RECT Rect;
  UINT8 Foreground;
  UINT8 Background;
};

// Left of a control, where a submenu has its marker, and as much to its right.
inline constexpr UINTN kControlMargin = 2;

struct SCREEN_METRICS {
  const FRAME_RECORD& Frame(FRAME_KIND Kind) const { return Frames[static_cast<UINTN>(Kind)]; }

  UINTN ValueColumn;  // from a control's own column
  std::span<const FRAME_RECORD> Frames;
};

// For 80 x 24 until SetUpEngineScreenMetrics finds a larger grid.
const SCREEN_METRICS& GetScreenMetrics();
