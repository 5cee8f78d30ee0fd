// A window in the middle of the text screen. When it goes, what it covered comes back.
#pragma once

#include <optional>
#include <string>

#include "engine/text_screen/text_cursor.h"
#include "forms/text/objects/base_object.h"
#include "forms/text/popups/screen_overlay.h"

enum class POPUP_STATE { Open, Confirmed, Cancelled };

class PopupObject : public ControlObject, private ScreenOverlay {
 public:
  EFI_STATUS Draw() final;
  // Draws the popup and hands it the user's keys until it is no longer open.
  POPUP_STATE RunModal();
  POPUP_STATE State() const { return mState; }

 protected:
  enum class LAYOUT {
    Box,     // with a shadow, and the title in the top edge
    Window,  // with the title in a bar above the body, and the legend in an area below it
  };

  explicit PopupObject(std::u16string Title);

  // Draws the inside of the body, whose frame is the rectangle's edge.
  virtual void PaintBody() = 0;
  virtual std::optional<TEXT_POSITION> CursorPosition() const { return std::nullopt; }

  // Centred, between two blanks.
  void DrawPopupLine(std::u16string_view Text, UINTN Row) const;
  void DrawSeparator(UINTN Row) const;

  std::u16string mTitle;
  std::u16string mLegend;
  LAYOUT mLayout = LAYOUT::Box;
  POPUP_STATE mState = POPUP_STATE::Open;

 private:
  void PaintOverlay() final;
  void PaintWindow() const;
};
