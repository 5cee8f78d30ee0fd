// The pointer's picture. Its element's corner is the pointer's position.
#pragma once

#include "toolkit/core/element.h"
#include "toolkit/images/image_ids.h"

enum class CursorShape : UINT16 { Arrow = kArrowCursorImage, Hand = kHandCursorImage };

class CCursorSprite final : public CController {
 public:
  explicit CCursorSprite(CElement* Parent);

  void SetShape(CursorShape Shape);
};
