// What has been reported through the status-code protocol.
#pragma once

#include <string>
#include <vector>

#include "platform/uefi/status_code.h"

namespace rig {

struct STATUS_REPORT {
  UINT32 Type;
  UINT32 Value;

  bool operator==(const STATUS_REPORT&) const = default;
};

std::vector<STATUS_REPORT>& StatusReports();

// The texts that came with the reports.
std::string& DebugLog();

}  // namespace rig
