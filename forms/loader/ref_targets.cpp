#include "forms/loader/ref_targets.h"

#include "engine/support/hii_strings.h"
#include "forms/storage/form_set_driver.h"
#include "forms/tables/tables.h"
#include "platform/byte_reader.h"

namespace {

// Where the opcode says that it leads; the shortest form says so in its default value.
EFI_HII_REF ReadReference(const SETUP_CONTROL_RECORD& Control) {
  const auto* Ref = IfrAs<EFI_IFR_REF>(Control.Opcode);
  if (!Ref)
    return ByteReader(Control.StandardDefault).Read<EFI_HII_REF>();
  EFI_HII_REF Reference = {.FormId = Ref->FormId};
  if (const auto* Ref2 = IfrAs<EFI_IFR_REF2>(Control.Opcode))
    Reference.QuestionId = Ref2->QuestionId;
  if (const auto* Ref3 = IfrAs<EFI_IFR_REF3>(Control.Opcode))
    Reference.FormSetGuid = Ref3->FormSetId;
  if (const auto* Ref4 = IfrAs<EFI_IFR_REF4>(Control.Opcode))
    Reference.DevicePath = Ref4->DevicePath;
  return Reference;
}

// By handle, since two devices of a kind publish the same form set.
SETUP_PAGE_RECORD* FindPageOfPackageList(EFI_HII_HANDLE HiiHandle, UINT16 FormId) {
  for (SETUP_PAGE_RECORD* Page : gPageTable) {
    if (Page->HiiHandle == HiiHandle && Page->FormId == FormId)
      return Page;
  }
  return nullptr;
}

// The form of the driver with that device path, or else that driver's first page.
SETUP_PAGE_RECORD* FindPageOfDevice(const std::u16string& PathText, UINT16 FormId) {
  for (SETUP_PAGE_RECORD* Page : gPageTable) {
    if (Page->IsPresent() && GetDriverPathText(Page->HiiHandle) == PathText) {
      SETUP_PAGE_RECORD* Form = FindPageOfPackageList(Page->HiiHandle, FormId);
      return Form ? Form : Page;
    }
  }
  return nullptr;
}

bool DescendsFrom(const SETUP_PAGE_RECORD& Page, const SETUP_PAGE_RECORD& Ancestor) {
  UINTN Index = Page.PageId;
  for (UINTN Steps = 0; Index != 0 && Index != Ancestor.PageId && Steps < gPageTable.size(); ++Steps)
    Index = gPageTable[Index]->ParentPage;
  return Index != 0;
}

const SETUP_PAGE_RECORD* FindTarget(const SETUP_PAGE_RECORD& Page, const EFI_HII_REF& Reference) {
  if (Reference.DevicePath != 0) {
    if (const std::u16string PathText = GetHiiText(Page.HiiHandle, Reference.DevicePath); !PathText.empty())
      return FindPageOfDevice(PathText, Reference.FormId);
  }
  const EFI_GUID FormSet = Reference.FormSetGuid;
  const bool LeavesFormSet = FormSet != EFI_GUID{} && FormSet != GetPageFormSetGuid(Page);
  SETUP_PAGE_RECORD* Foreign = LeavesFormSet ? FindPageByForm(FormSet, Reference.FormId) : nullptr;
  if (!Foreign)
    return FindPageOfPackageList(Page.HiiHandle, Reference.FormId);
  // Two form sets that lead to each other must not become each other's parents.
  if (!DescendsFrom(Page, *Foreign))
    Foreign->ParentPage = Page.PageId;
  return Foreign;
}

void ResolveRefTarget(SETUP_CONTROL_RECORD& Control) {
  if (!Control.Opcode || Control.Opcode->OpCode != IfrOp::Ref)
    return;
  const EFI_HII_REF Reference = ReadReference(Control);
  const SETUP_PAGE_RECORD* Target = FindTarget(*gPageTable[Control.PageIndex], Reference);
  Control.TargetPage = Target ? Target->PageId : Control.PageIndex;
  Control.TargetQuestionId = Target ? Reference.QuestionId : 0;
}

}  // namespace

void ResolveRefTargets() {
  ForEachControl(ResolveRefTarget);
}
