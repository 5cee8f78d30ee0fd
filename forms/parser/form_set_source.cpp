#include "forms/parser/form_set_source.h"

#include "engine/support/hii_strings.h"
#include "forms/ifr/opcodes.h"
#include "platform/byte_reader.h"
#include "platform/memory.h"

std::vector<FORM_SET_SOURCE> gFormSetSources;

namespace {

PoolBuffer ExportPackageList(EFI_HII_HANDLE HiiHandle) {
  // Some databases refuse a size query without a buffer.
  EFI_HII_PACKAGE_LIST_HEADER Probe;
  UINTN Size = sizeof(Probe);
  if (gHiiDatabase->ExportPackageLists(gHiiDatabase, HiiHandle, &Size, &Probe) != EFI_BUFFER_TOO_SMALL)
    return {};
  PoolBuffer List(Size);
  auto* Header = List.As<EFI_HII_PACKAGE_LIST_HEADER>();
  if (!Header || EFI_ERROR(gHiiDatabase->ExportPackageLists(gHiiDatabase, HiiHandle, &Size, Header)))
    return {};
  List.Truncate(Header->PackageLength);
  return List;
}

ByteSpan FindFormsPackage(ByteSpan PackageList) {
  ByteReader Reader(PackageList);
  Reader.Skip(sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  while (!Reader.AtEnd()) {
    const auto Header = Reader.Read<EFI_HII_PACKAGE_HEADER>();
    if (Header.Type == EFI_HII_PACKAGE_END || Header.Length < sizeof(Header))
      break;
    const ByteSpan Body = Reader.Bytes(Header.Length - sizeof(Header));
    if (Header.Type == EFI_HII_PACKAGE_FORMS)
      return Body;
  }
  return {};
}

void ReadFormSetClass(FORM_SET_SOURCE& Source) {
  for (const EFI_IFR_OP_HEADER* Opcode : IfrScope(Source.Opcode())) {
    const auto* Extension = Opcode->OpCode == IfrOp::Guid ? IfrAs<EFI_IFR_GUID_CLASS>(Opcode) : nullptr;
    if (Extension && Extension->ExtendOpCode == EFI_IFR_EXTEND_OP_CLASS)
      Source.Entry.Class = Extension->Value;
    if (Extension && Extension->ExtendOpCode == EFI_IFR_EXTEND_OP_SUBCLASS) {
      Source.Entry.Subclass = Extension->Value;
      return;
    }
  }
}

void ListForms(FORM_SET_SOURCE& Source) {
  const EFI_IFR_OP_HEADER* EndOfForm = Source.Opcode();
  for (const EFI_IFR_OP_HEADER* Opcode : IfrScope(Source.Opcode())) {
    if (IsFormOpcode(Opcode) && Opcode >= EndOfForm) {
      Source.Forms.push_back(Opcode);
      EndOfForm = SkipOpcode(Opcode);
    }
  }
}

}  // namespace

std::optional<FORM_SET_SOURCE> ExportFormSet(EFI_HII_HANDLE HiiHandle) {
  // A null handle would export the whole database.
  if (!HiiHandle)
    return std::nullopt;
  FORM_SET_SOURCE Source;
  Source.HiiHandle = HiiHandle;
  Source.Code = IfrCode::Parse(FindFormsPackage(ExportPackageList(HiiHandle).Span()));
  if (!Source.Code || Source.Opcode()->OpCode != IfrOp::FormSet)
    return std::nullopt;
  Source.Entry.Guid = Source.FormSet().Guid;
  ReadFormSetClass(Source);
  ListForms(Source);
  return Source;
}

FORM_SET_SOURCE* FindFormSetSource(EFI_HII_HANDLE HiiHandle) {
  for (FORM_SET_SOURCE& Source : gFormSetSources) {
    if (Source.HiiHandle == HiiHandle)
      return &Source;
  }
  return nullptr;
}
