// Where a text stands in its box, along either axis.
#pragma once

#include "platform/uefi/types.h"

enum class TextAlignment : UINT8 { Left = 0, Top = 0, Centre = 1, Right = 2, Bottom = 2 };
