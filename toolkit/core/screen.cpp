#include "toolkit/core/screen.h"

#include "toolkit/core/scale.h"
#include "toolkit/input/pointer_dispatcher.h"
#include "toolkit/overlay/cursor_sprite.h"
#include "toolkit/overlay/tool_tip.h"
#include "toolkit/render/display.h"
#include "toolkit/render/invalidation.h"

void CScreenController::Open(EFI_GRAPHICS_OUTPUT_PROTOCOL& Graphics) {
  Close();
  GetDisplay().SetGraphics(&Graphics);
  const int Width = GetDisplay().GetWidth();
  const int Height = GetDisplay().GetHeight();
  gLayoutScaleX = static_cast<float>(Width) / kDesignWidth;
  gLayoutScaleY = static_cast<float>(Height) / kDesignHeight;

  mRoot = MakeRef<CElement>();
  mRoot->SetSize(Width, Height);
  GetInvalidationManager().SetRoot(mRoot);

  CreateElement(mRoot);
  GetPageLayer()->SetSize(Width, Height);
  GetPointerDispatcher().PushRoot(GetPageLayer());

  mToolTip = new CToolTip(mRoot);
  mCursor = new CCursorSprite(mRoot);
  GetCursorElement()->SetPosition(Width / 2, Height / 2);
}

void CScreenController::Close() {
  if (!mRoot)
    return;
  GetPointerDispatcher().PopRoot();
  GetInvalidationManager().SetRoot(nullptr);
  mRoot = nullptr;
}

CToolTip* CScreenController::GetToolTip() const {
  return static_cast<CToolTip*>(mToolTip.Get());
}

CCursorSprite* CScreenController::GetCursor() const {
  return static_cast<CCursorSprite*>(mCursor.Get());
}

CScreenController& GetScreenController() {
  static CScreenController* const Instance = [] {
    auto* Screen = new CScreenController;
    Screen->AddRef();  // it outlives each page layer that it controls
    return Screen;
  }();
  return *Instance;
}
