// The board's own date, time and numeric controls. The graphical setup shows and edits those values, so the text-mode
// ones step back.
#include "engine/board_hooks/board_hooks.h"
#include "forms/text/pages/controls/control_types.h"
#include "forms/text/pages/controls/date_time_controls.h"
#include "forms/text/pages/controls/numeric_control.h"

namespace {

// A click anywhere on the control's row counts.
template <typename Control>
class WholeRowControl : public Control {
 public:
  using Control::Control;

 private:
  bool IsHit(const MOUSE_ACTION_RECORD& Click) const override { return Click.Row == this->Rect().Row; }
};

class BoardDateControl : public WholeRowControl<DateControl> {
 public:
  using WholeRowControl::WholeRowControl;

  EFI_STATUS Draw() override { return EFI_UNSUPPORTED; }

 private:
  void StoreTypedField() override {}
};

class BoardNumericControl : public NumericControl {
 public:
  using NumericControl::NumericControl;

  EFI_STATUS Draw() override { return EFI_UNSUPPORTED; }

 private:
  EFI_STATUS HandleInput(const ACTION&) override { return EFI_UNSUPPORTED; }
};

}  // namespace

void InstallBoardControlHandlers() {
  FindControlType(CONTROL_KIND::Date)->Create = CreateControlOf<BoardDateControl>;
  FindControlType(CONTROL_KIND::Time)->Create = CreateControlOf<WholeRowControl<TimeControl>>;
  FindControlType(CONTROL_KIND::Numeric)->Create = CreateControlOf<BoardNumericControl>;
}
