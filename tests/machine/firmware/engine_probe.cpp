// The product with another entry: it starts as usual, then uses its own services and reports.
#include "board/debug_log/debug_log.h"
#include "engine/engine_entry.h"
#include "engine/support/handles.h"
#include "engine/support/hii_strings.h"
#include "engine/text_screen/text_output.h"
#include "engine/variables/variable_cache.h"
#include "tests/machine/firmware/probe.h"

namespace {

void ShowLine(UINTN Row, std::u16string_view Text) {
  WriteTextAt(4, Row, Text, kBrightTextAttribute);
  MarkRowsDirty(Row, Row);
  FlushTextScreenBuffer();
}

// Stores one more than it finds.
void CountUpTimeout() {
  UINT16 Seconds = 0;
  GetCachedValue(kTimeoutVariableIndex, 0, sizeof(Seconds), &Seconds);
  board::Log(u"probe: cached time-out %d", Seconds);
  ++Seconds;
  SetCachedValue(kTimeoutVariableIndex, 0, sizeof(Seconds), &Seconds);
  const PoolBuffer Value = CopyCachedVariable(kTimeoutVariableIndex);
  board::Log(u"probe: stored, %r", WriteVariableByIndex(kTimeoutVariableIndex, Value.data(), Value.size()));
}

void Probe() {
  for (const EFI_GUID& Protocol : ProtocolsOnHandle(gPostScreenHandle))
    board::Log(u"probe: protocol %g", &Protocol);
  CountUpTimeout();

  ClearTextScreen();
  constexpr EFI_STRING_ID kNoOptionToBoot = 18;
  ShowLine(10, GetHiiString(kOwnHiiHandle, kNoOptionToBoot, u"en-US").get());
  ShowLine(12, GetHiiText(SetHiiString(gHiiHandle, 0, u"en-US", u"Only in English")));
  board::Log(u"probe: done");
}

}  // namespace

EFI_STATUS ImageMain() {
  const EFI_STATUS Status = SetupEngineEntry(gImageHandle, gST);
  board::Log(u"probe: entry returned %r", Status);
  return EFI_ERROR(Status) ? Status : rig::RunInsteadOfBootFlow(Probe);
}
