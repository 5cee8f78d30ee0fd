// The pointer's picture. Its element's corner is the pointer's position.
#pragma once

#include "toolkit/core/element.h"

// Image ids of the setup's package.
enum class CursorShape : UINT16 { Arrow = 2560, Hand = 2561 };

class CCursorSprite final : public CController {
 public:
  explicit CCursorSprite(CElement* Parent);

  void SetShape(CursorShape Shape);
};
