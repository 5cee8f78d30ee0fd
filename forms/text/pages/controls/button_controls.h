// The controls that do something when they are chosen.
#pragma once

#include "forms/text/pages/controls/page_control.h"

// A REF to another page.
class SubmenuControl : public PageControl {
 public:
  using PageControl::PageControl;

 private:
  void Paint() override;
  EFI_STATUS Activate() override;
  EFI_STATUS Refresh() override { return EFI_SUCCESS; }
};

class ActionControl : public PageControl {
 public:
  using PageControl::PageControl;

 private:
  EFI_STATUS Activate() override;
  EFI_STATUS Refresh() override;
};

// Gives the questions of its page the defaults of its store.
class ResetButtonControl : public PageControl {
 public:
  using PageControl::PageControl;

 private:
  EFI_STATUS Activate() override;
};
