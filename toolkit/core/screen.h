// The screen's fixed elements: the root, and on it the page layer, the tooltip and the pointer's cursor.
#pragma once

#include "platform/uefi/graphics.h"
#include "toolkit/core/element.h"

class CCursorSprite;
class CToolTip;

// The controller of the page layer, where events that no page took come to an end.
class CScreenController final : public CController {
 public:
  // Builds the screen in the display's current mode, and sets the layout scale, the renderer and the pointer
  // dispatcher up for it. The cursor starts in the centre. A screen that is still open is closed first.
  void Open(EFI_GRAPHICS_OUTPUT_PROTOCOL& Graphics);
  // Destroys the whole element tree.
  void Close();

  // Null, or 0, while the screen is closed.
  CElement* GetRoot() const { return mRoot; }
  CElement* GetPageLayer() const { return GetElement(); }
  CToolTip* GetToolTip() const;
  CCursorSprite* GetCursor() const;
  CElement* GetToolTipElement() const { return mToolTip ? mToolTip->GetElement() : nullptr; }
  CElement* GetCursorElement() const { return mCursor ? mCursor->GetElement() : nullptr; }
  int GetScreenWidth() const { return mRoot ? mRoot->GetWidth() : 0; }
  int GetScreenHeight() const { return mRoot ? mRoot->GetHeight() : 0; }

 private:
  Ref<CElement> mRoot;
  Weak<CController> mToolTip;
  Weak<CController> mCursor;
};

CScreenController& GetScreenController();
