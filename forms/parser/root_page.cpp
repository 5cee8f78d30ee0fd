#include "forms/parser/root_page.h"

#include "forms/tables/table_storage.h"
#include "forms/tables/tables.h"

namespace {

constexpr UINTN kEntriesBeforeDoubleSpacer = 7;

UINTN gTopLevelEntryCount = 0;

}  // namespace

void ResetTopLevelEntries(UINTN BuiltinCount) {
  gTopLevelEntryCount = BuiltinCount;
}

SETUP_CONTROL_RECORD& AddTopLevelEntry(const SETUP_PAGE_RECORD& Target) {
  SETUP_PAGE_RECORD& Root = *gPageTable.front();
  AddControlRecord(Root, {});
  if (gTopLevelEntryCount++ == kEntriesBeforeDoubleSpacer)
    AddControlRecord(Root, {});
  return AddControlRecord(Root, {.HiiHandle = Target.HiiHandle,
                                 .Kind = CONTROL_KIND::Submenu,
                                 .Flags = kControlVisible,
                                 .TargetPage = Target.PageId});
}

void GiveEntryOpcode(SETUP_CONTROL_RECORD& Entry, EFI_STRING_ID Prompt, EFI_STRING_ID Help) {
  const EFI_IFR_REF Ref = {.Question = {.Header = {IfrOp::Ref, sizeof(Ref)}, .Prompt = Prompt, .Help = Help}};
  Entry.Code = IfrCode::Parse(BytesOf(Ref));
  Entry.Opcode = Entry.Code.OpcodeAt(0);
}
