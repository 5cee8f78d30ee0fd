// The top menu: one tab for each top-level page.
#pragma once

#include "forms/text/pages/controls/page_control.h"

// The indexes of the pages that are tabs, in the order of the strip.
std::vector<UINT16> ListTabPages();

class TabStripControl : public PageControl {
 public:
  // The record names the page that holds the strip.
  explicit TabStripControl(const SETUP_CONTROL_RECORD& Record);

 private:
  void Paint() override;
  EFI_STATUS HandleInput(const ACTION& Action) override;
  void SelectTab(UINTN Tab) const { RunCallback({.Page = mTabs[Tab]}); }
  std::u16string TabText(UINTN Tab) const;

  std::vector<UINT16> mTabs;
  UINTN mCurrent = 0;
  // On a sub-page the strip shows only the tab above it, and cannot be switched.
  bool mFixed = false;
};
