#include "forms/browser/refresh_events.h"

#include "forms/browser/callbacks.h"
#include "forms/storage/question_value.h"
#include "forms/text_application.h"

namespace {

struct REFRESH_EVENT {
  EFI_EVENT Event;
  EFI_HII_HANDLE HiiHandle;
};

std::vector<REFRESH_EVENT> gRefreshEvents;

void OnRefreshEvent(EFI_EVENT, void* Context) {
  const auto& Control = *static_cast<const SETUP_CONTROL_RECORD*>(Context);
  LoadQuestionValue(Control);
  if (Control.IsInteractive()) {
    SaveCallbackOldValue(&Control);
    RunQuestionCallback(Control, EngineAction::Changing);
  }
  if (gTextApplication && gTextApplication->CurrentPageIndex() == Control.PageIndex)
    gTextApplication->RequestFullRedraw();
}

}  // namespace

void CreateRefreshEvent(const SETUP_CONTROL_RECORD& Control) {
  const auto* RefreshId = IfrAs<EFI_IFR_GUID>(IfrScope(Control.Opcode).Find(IfrOp::RefreshId));
  if (!RefreshId)
    return;
  const EFI_GUID Group = RefreshId->Guid;
  EFI_EVENT Event = nullptr;
  if (!EFI_ERROR(gBS->CreateEventEx(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnRefreshEvent,
                                    const_cast<SETUP_CONTROL_RECORD*>(&Control), &Group, &Event)))
    gRefreshEvents.push_back({Event, Control.HiiHandle});
}

void CloseRefreshEvents(EFI_HII_HANDLE HiiHandle) {
  std::erase_if(gRefreshEvents, [HiiHandle](const REFRESH_EVENT& Refresh) {
    if (Refresh.HiiHandle == HiiHandle)
      gBS->CloseEvent(Refresh.Event);
    return Refresh.HiiHandle == HiiHandle;
  });
}

void CloseAllRefreshEvents() {
  while (!gRefreshEvents.empty())
    CloseRefreshEvents(gRefreshEvents.back().HiiHandle);
}
