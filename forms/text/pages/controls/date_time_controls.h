// DATE and TIME questions. Tab selects one of three fields, "+" and "-" step it, and digits typed into it are stored
// when it is left.
#pragma once

#include "forms/text/pages/controls/page_control.h"

class DateTimeControl : public TwoColumnControl {
 public:
  using TwoColumnControl::TwoColumnControl;

 protected:
  static constexpr UINTN kFieldCount = 3;

  struct FIELD {
    UINTN Value;
    UINTN Digits;
    UINTN FromEnd;  // the cells between its start and the end of the text
  };

  virtual FIELD GetField(const EFI_TIME& Time, UINTN Index) const = 0;
  virtual void SetSelectedField(EFI_TIME& Time, UINTN Value) const = 0;
  // Steps the selected field and writes the result.
  virtual void Step(EFI_TIME Time, bool Up) const = 0;
  virtual void StoreTypedField();

  EFI_TIME Read() const;
  bool Write(const EFI_TIME& Time) const;

  UINTN mSelected = 0;

 private:
  void Paint() override;
  void OnFocusChanged() override { mSelected = 0; }
  EFI_STATUS HandleInput(const ACTION& Action) override;
  void BeginTyping();

  // As wide as the selected field; a typed digit pushes the first one out.
  std::u16string mTypedDigits;
};

class DateControl : public DateTimeControl {
 public:
  using DateTimeControl::DateTimeControl;

 private:
  std::u16string ValueText() const override;
  FIELD GetField(const EFI_TIME& Time, UINTN Index) const override;
  void SetSelectedField(EFI_TIME& Time, UINTN Value) const override;
  void Step(EFI_TIME Time, bool Up) const override;
};

class TimeControl : public DateTimeControl {
 public:
  using DateTimeControl::DateTimeControl;

 private:
  std::u16string ValueText() const override { return u"[  :  :  ]"; }
  FIELD GetField(const EFI_TIME& Time, UINTN Index) const override;
  void SetSelectedField(EFI_TIME& Time, UINTN Value) const override;
  void Step(EFI_TIME Time, bool Up) const override;
};
