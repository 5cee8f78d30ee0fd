// The product with another entry: it opens the forms as setup would, reports every question, and changes some of the
// platform's own.
#include "board/debug_log/debug_log.h"
#include "engine/engine_entry.h"
#include "engine/support/hii_strings.h"
#include "engine/support/languages.h"
#include "engine/variables/defaults.h"
#include "engine/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "forms/browser/callbacks.h"
#include "forms/expression/conditions.h"
#include "forms/loader/form_sets.h"
#include "forms/loader/package_changes.h"
#include "forms/storage/browser_strings.h"
#include "forms/storage/options.h"
#include "forms/storage/question_value.h"
#include "forms/tables/tables.h"
#include "tests/machine/firmware/probe.h"

namespace {

std::u16string DescribeValue(const SETUP_CONTROL_RECORD& Control) {
  const std::optional<UINT64> Number = GetQuestionNumber(Control);
  if (!Number)
    return u"unreadable";
  if (Control.Kind == CONTROL_KIND::String)
    return std::u16string(TextInBuffer(GetQuestionBytes(Control)));
  const QUESTION_OPTIONS List = GetOptionList(Control);
  for (const QUESTION_OPTION& Option : List.Options) {
    if (Option.Value == Number)
      return GetHiiText(List.HiiHandle, Option.Text);
  }
  return FormatText(u"%ld", *Number);
}

void ReportForms() {
  for (const SETUP_PAGE_RECORD* Page : gPageTable) {
    if (Page->Has(kPageDynamic))
      board::Log(u"probe: form set [%s]", GetHiiText(Page->HiiHandle, Page->Title));
  }
  ForEachControl([](const SETUP_CONTROL_RECORD& Control) {
    if (GetQuestionWidth(Control) != 0)
      board::Log(u"probe: question [%s] [%s] %d", GetHiiText(Control.HiiHandle, Control.Prompt), DescribeValue(Control),
                 EvaluateControlCondition(Control));
  });
}

// Does to the question what the user would; an action takes no value.
void Operate(std::u16string_view FormSetTitle, std::u16string_view Prompt, UINT64 Value = 0) {
  ForEachControl([&](const SETUP_CONTROL_RECORD& Control) {
    EFI_STRING_ID Title = 0;
    EFI_STRING_ID Help = 0;
    GetFormSetTitleAndHelp(Control.HiiHandle, Title, Help);
    if (GetHiiText(Control.HiiHandle, Title) != FormSetTitle || GetHiiText(Control.HiiHandle, Control.Prompt) != Prompt)
      return;
    SaveCallbackOldValue(&Control);
    SetQuestionNumber(Control, Value);
    if (Control.IsInteractive())
      RunQuestionCallback(Control, EngineAction::Changing);
  });
}

void Probe() {
  LoadLanguageTable();
  board::Log(u"probe: loaded, %r", LoadFormSets());
  RunCallbacksForAllPages(EngineAction::FormOpen);
  LoadSetupDefaults();
  RebuildVariableCache(&gStdDefaults);
  RunCallbacksForAllPages(EngineAction::Retrieve);
  ProcessPackageNotifications();
  ReportForms();

  // The IPv4 driver stores what is routed to it; the IPv6 one fetches the browser's copy when its action is chosen.
  Operate(u"IPv4 Network Configuration", u"Configured", 1);
  Operate(u"IPv4 Network Configuration", u"Enable DHCP", 1);
  Operate(u"IPv6 Network Configuration", u"DAD Transmit Count", 6);
  Operate(u"IPv6 Network Configuration", u"Save Changes and Exit");
  board::Log(u"probe: saved, %r", SaveSetupVariables());
}

}  // namespace

EFI_STATUS ImageMain() {
  const EFI_STATUS Status = SetupEngineEntry(gImageHandle, gST);
  return EFI_ERROR(Status) ? Status : rig::RunInsteadOfBootFlow(Probe);
}
