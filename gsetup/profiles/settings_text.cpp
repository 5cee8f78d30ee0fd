#include "gsetup/profiles/settings_text.h"

#include "engine/support/print.h"
#include "forms/loader/page_rules.h"
#include "forms/storage/question_value.h"
#include "forms/tables/tables.h"
#include "gsetup/save/change_list.h"
#include "platform/uefi/services.h"

namespace {

constexpr CHAR16 kByteOrderMark = 0xFEFF;
constexpr UINTN kMaxLineLength = 100;

// Besides those that the change list leaves out.
bool IsUnexportedForm(UINT16 FormId) {
  return FormId == 10026 || FormId == 10027 || FormId == 10477;
}

bool IsExportedPage(const SETUP_PAGE_RECORD& Page) {
  return IsSettingsPage(Page) && GetPageFormSetGuid(Page) == kMainFormSetGuid && !IsUnexportedForm(Page.FormId);
}

}  // namespace

std::u16string WriteSettingsText() {
  std::u16string Lines;
  ForEachControl([&](const SETUP_CONTROL_RECORD& Control) {
    if (!IsExportedPage(*GetPageRecord(Control.PageIndex)) || !IsPlainSetting(Control))
      return;
    const std::u16string Value = FormatSettingValue(Control, GetQuestionBytes(Control));
    Lines += FormatText(u"%s [%s]", GetSettingPrompt(Control), Value).substr(0, kMaxLineLength) + u"\r\n";
  });
  if (Lines.empty())
    return {};
  EFI_TIME Now = {};
  gRT->GetTime(&Now, nullptr);
  return kByteOrderMark +
         FormatText(u"[%02d/%02d/%02d %02d:%02d:%02d]\r\n", Now.Year, Now.Month, Now.Day, Now.Hour, Now.Minute,
                    Now.Second) +
         Lines;
}
