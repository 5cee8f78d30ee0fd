// Which class shows each kind of control, and who takes its changes.
#pragma once

#include <memory>

#include "forms/text/pages/controls/page_control.h"

struct CONTROL_TYPE_ENTRY {
  CONTROL_KIND Kind;
  std::unique_ptr<PageControl> (*Create)(const SETUP_CONTROL_RECORD& Record);
  CONTROL_CALLBACK Callback = nullptr;
};

template <typename Class>
std::unique_ptr<PageControl> CreateControlOf(const SETUP_CONTROL_RECORD& Record) {
  return std::make_unique<Class>(Record);
}

// A board may put classes of its own into the row. Null for a kind that has no control.
CONTROL_TYPE_ENTRY* FindControlType(CONTROL_KIND Kind);
std::unique_ptr<PageControl> CreatePageControl(const SETUP_CONTROL_RECORD& Record);
