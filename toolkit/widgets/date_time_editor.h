// Shows a date or a time, and on Enter opens a panel of three fields with spin buttons, "Set" and "Cancel".
#pragma once

#include <array>

#include "toolkit/widgets/label_widget.h"

class CButton;
class CFlowLayout;

// Reports Tick with kPauseRefresh and kResumeRefresh as the panel opens and closes, and Commit with the new value, or
// with none for "Cancel". While the panel is open the fields stand in boxes drawn with the widget's border and fill
// colours, its focused look marking the field being edited, and the widget's row keeps the focus.
class CDateTimeEditor : public CLabelWidget {
 public:
  static constexpr size_t kFieldCount = 3;
  using FieldValues = std::array<int, kFieldCount>;

  bool IsEditing() const { return mEditing; }
  const FieldValues& GetFieldValues() const { return mFieldValues; }

  void RegisterFocusable() override;
  void ApplyProperties(PropertyList Properties) override;
  void SetText(ItemValue Value) override;
  void RefreshColours() override;

  void OnPressElsewhere(const POINTER_EVENT& Event) override;
  void OnClick(const POINTER_EVENT&) override {}
  void OnHover(const POINTER_EVENT&) override {}
  void OnPointerLeave(const POINTER_EVENT&) override {}
  bool OnKey(KeyAction Action) override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void Draw(raster::Canvas& Canvas) override;

 protected:
  struct FIELD_RANGE {
    int First;
    int Last;
    size_t Digits = 2;
  };

  CDateTimeEditor(CElement* Parent, raster::Argb ValueColour);

  virtual FieldValues ReadFields(const EFI_TIME& Time) const = 0;
  virtual void WriteFields(const FieldValues& Fields, EFI_TIME& Time) const = 0;
  // May depend on the other fields.
  virtual FIELD_RANGE RangeOf(size_t Field) const = 0;

 private:
  static void OnButtonEvent(WidgetItemId Self, const WIDGET_EVENT& Event, ItemValue& Value, CWidget& Sender);

  CButton* AddButton();
  void ApplyOwnProperty(const PROPERTY_ITEM& Property);
  void LayOutPanel();
  void FitToPanel();
  std::array<CElement*, kFieldCount> FieldElements() const;

  void BeginEditing();
  void EndDateTimeEditing();
  void ShowPanel(bool On);
  void ShowFields();
  void FocusField(size_t Field);
  bool OnPanelKey(KeyAction Action);
  void StepField(size_t Field, int By);
  void OnEditResult();
  void Finish(ItemValue Result);

  CElement* const mFieldsElement;
  CFlowLayout* const mFieldsLayout;
  std::array<CButton*, kFieldCount> mUpButtons;
  std::array<CTextLabel*, kFieldCount> mFieldLabels;
  std::array<CButton*, kFieldCount> mDownButtons;
  CButton* mSetButton;
  CButton* mCancelButton;
  FieldValues mFieldValues = {};
  size_t mCurrentField = 0;
  int mFieldWidth = 0;
  int mFieldHeight = 0;
  bool mEditing = false;
};

// Day, month and year.
class CDateEditor final : public CDateTimeEditor {
 public:
  explicit CDateEditor(CElement* Parent) : CDateTimeEditor(Parent, raster::kWhite) {}

 private:
  FieldValues ReadFields(const EFI_TIME& Time) const override;
  void WriteFields(const FieldValues& Fields, EFI_TIME& Time) const override;
  FIELD_RANGE RangeOf(size_t Field) const override;
};

// Hour, minute and second.
class CTimeEditor final : public CDateTimeEditor {
 public:
  explicit CTimeEditor(CElement* Parent) : CDateTimeEditor(Parent, kDefaultTextColour) {}

 private:
  FieldValues ReadFields(const EFI_TIME& Time) const override;
  void WriteFields(const FieldValues& Fields, EFI_TIME& Time) const override;
  FIELD_RANGE RangeOf(size_t Field) const override;
};
