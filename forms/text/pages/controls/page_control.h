// The base of everything that stands in a frame of a text-mode page.
//
// A control holds a copy of its record, and pages are rebuilt only between actions, so a driver's callback can take
// nothing away from under the control that called it.
#pragma once

#include <string>

#include "engine/text_screen/screen_colours.h"
#include "forms/tables/records.h"
#include "forms/text/objects/base_object.h"
#include "platform/uefi/status.h"

// What a control reports; which field counts follows from its kind.
struct CONTROL_CALLBACK_DATA {
  UINT16 Page = 0;
  ByteSpan Value;
  const CHAR16* Password = nullptr;
};

using CONTROL_CALLBACK = void (*)(const SETUP_CONTROL_RECORD& Control, const CONTROL_CALLBACK_DATA& Data);

class PageControl : public ControlObject {
 public:
  explicit PageControl(const SETUP_CONTROL_RECORD& Record);

  const SETUP_CONTROL_RECORD& Record() const { return mRecord; }
  void SetCallback(CONTROL_CALLBACK Callback) { mCallback = Callback; }
  std::u16string HelpText() const;

  // Normal or grayed out.
  bool IsShown() const;
  // The rows that it needs at its present column and width.
  virtual UINTN GetControlHeight();

  // EFI_UNSUPPORTED for a control that is not shown.
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(const ACTION& Action) override;

  // False when it refuses to gain the focus. Losing it drops an edit.
  bool SetFocus(bool Gain);
  bool IsEditing() const { return mEditing; }
  virtual void CancelEdit() { mEditing = false; }

 protected:
  // The prompt alone, over the whole width.
  virtual void Paint();
  virtual bool TakesFocus() const { return true; }
  virtual void OnFocusChanged() {}
  // A key or a click for a control that is not locked.
  virtual EFI_STATUS HandleInput(const ACTION& Action);
  // Enter, or a click on the control.
  virtual EFI_STATUS Activate() { return EFI_UNSUPPORTED; }
  // The control's refresh time has passed.
  virtual EFI_STATUS Refresh();

  virtual bool IsHit(const MOUSE_ACTION_RECORD& Click) const { return mRect.Contains(Click); }
  // Nothing for a click elsewhere.
  KeyAction CodeOf(const ACTION& Action) const;

  // Calls the callback, and then asks an interactive question's driver, whose refusal puts the old value back.
  EFI_STATUS ReportChange(const CONTROL_CALLBACK_DATA& Data);
  EFI_STATUS ReportNumber(UINT64 Value);
  void RunCallback(const CONTROL_CALLBACK_DATA& Data) const;

  std::u16string Prompt() const;
  // Gray in place of the foreground while the control is grayed out.
  UINT8 Colours(UINT8 Foreground, UINT8 Background) const { return (mGrayed ? EFI_DARKGRAY : Foreground) | Background; }
  // The focus pair or the normal one.
  UINT8 ValueColours() const;
  // Wrapped over the control's rows, or cut when it has only one.
  void WriteColumn(UINTN Offset, UINTN Width, std::u16string_view Text, UINT8 Attribute) const;

  SETUP_CONTROL_RECORD mRecord;
  const SCREEN_COLOURS mColours = GetScreenColours();
  bool mFocused = false;
  bool mEditing = false;
  bool mGrayed = false;

 private:
  CONTROL_CALLBACK mCallback = nullptr;
  UINT8 mTicksToRefresh;
};

// A prompt with a value beside it.
class TwoColumnControl : public PageControl {
 public:
  using PageControl::PageControl;

  UINTN GetControlHeight() override;

 protected:
  virtual std::u16string ValueText() const = 0;
  void Paint() override;

  void PaintPrompt(UINT8 Attribute) const;
  UINT8 PromptColours() const;
  UINTN PromptWidth() const;
  UINTN ValueOffset() const;
  UINTN ValueWidth() const { return Less(mRect.Width, ValueOffset()); }
};

void ShowRangeError();
