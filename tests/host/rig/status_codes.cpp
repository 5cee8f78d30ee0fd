/*
 * Installs a status-code protocol that records what is reported through it, for tests to read
 * back.
 */
#include "tests/host/rig/status_codes.h"

#include "tests/host/rig/internal.h"
#include "tests/host/rig/protocols.h"

namespace rig {
namespace {

struct REPORTS {
  std::vector<STATUS_REPORT> Codes;
  std::string Log;
};

EFI_STATUS Report(UINT32 Type, UINT32 Value, UINT32, const EFI_GUID*, const EFI_STATUS_CODE_DATA* Data) {
  StatusReports().push_back({Type, Value});
  // The data may be of another kind, or absent. Only this type has a text behind its header, so
  // the cast has to wait for the check.
  if (Data && Data->Type == EFI_STATUS_CODE_STRING_DATA::kGuid)
    DebugLog() += reinterpret_cast<const EFI_STATUS_CODE_STRING_DATA*>(Data)->Text;
  return EFI_SUCCESS;
}

constinit EFI_STATUS_CODE_PROTOCOL gProtocol{Report};

}  // namespace

void InstallStatusCodes() {
  Install(&gProtocol);
}

std::vector<STATUS_REPORT>& StatusReports() {
  return Lasting<REPORTS>().Codes;
}

std::string& DebugLog() {
  return Lasting<REPORTS>().Log;
}

}  // namespace rig
