#include "toolkit/overlay/cursor_sprite.h"

CCursorSprite::CCursorSprite(CElement* Parent) : CController(Parent) {
  constexpr int kSide = 32;
  GetElement()->SetSize(kSide, kSide);
  SetShape(CursorShape::Arrow);
  GetElement()->SetShowBackgroundImage(true);
}

void CCursorSprite::SetShape(CursorShape Shape) {
  GetElement()->SetBackgroundImageByRef(kSetupImagePackage, static_cast<UINT16>(Shape));
}
