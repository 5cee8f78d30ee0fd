#include "gsetup/save/event_log.h"

#include "engine/support/print.h"
#include "engine/support/variables.h"

namespace {

constexpr CHAR16 kEventLogName[] = u"BiosEventLog";

// An operating system can write the log, and each line costs a row of widgets.
constexpr UINTN kMaxLines = 512;

}  // namespace

EFI_STATUS WriteEventLog(std::span<const std::u16string> Changes) {
  if (Changes.empty())
    return EFI_SUCCESS;
  EFI_TIME Now = {};
  gRT->GetTime(&Now, nullptr);
  std::u16string Block =
      FormatText(u"[%02d/%02d/%02d %02d:%02d:%02d]", Now.Year, Now.Month, Now.Day, Now.Hour, Now.Minute, Now.Second);
  for (const std::u16string& Line : Changes)
    Block.append(1, 0).append(Line);
  return gRT->SetVariable(kEventLogName, &kGraphicalSetupVariableGuid, kStoredRuntimeVariable,
                          (Block.size() + 1) * sizeof(CHAR16), Block.c_str());
}

std::vector<std::u16string> ReadEventLog() {
  const PoolBuffer Log = ReadVariableAlloc(kEventLogName, kGraphicalSetupVariableGuid);
  const std::span<const CHAR16> Characters = Log.Elements<CHAR16>();
  std::vector<std::u16string> Lines;
  for (std::u16string_view Rest(Characters.data(), Characters.size()); !Rest.empty() && Lines.size() < kMaxLines;) {
    const std::u16string_view Line = Rest.substr(0, Rest.find(u'\0'));
    Lines.emplace_back(Line.substr(0, kMaxChangeLineLength));
    Rest.remove_prefix(Line.size() < Rest.size() ? Line.size() + 1 : Rest.size());
  }
  return Lines;
}
