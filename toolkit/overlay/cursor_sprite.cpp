#include "toolkit/overlay/cursor_sprite.h"

#include "platform/protocols/image.h"

CCursorSprite::CCursorSprite(CElement* Parent) : CController(Parent) {
  constexpr int kSide = 32;
  GetElement()->SetSize(kSide, kSide);
  SetShape(CursorShape::Arrow);
  GetElement()->SetShowBackgroundImage(true);
}

void CCursorSprite::SetShape(CursorShape Shape) {
  GetElement()->SetBackgroundImageByRef(kSetupImagePackageGuid, static_cast<UINT16>(Shape));
}
