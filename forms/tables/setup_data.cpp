#include "forms/tables/setup_data.h"

#include "forms/tables/table_storage.h"
#include "forms/tables/tables.h"
#include "platform/byte_reader.h"
#include "platform/memory.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/images.h"

SCREEN_STRINGS_RECORD gScreenStrings;
std::vector<SPECIAL_CONTROL_RECORD> gSpecialControls;

namespace {

constexpr UINT16 kControlKindMask = 0x0FFF;

std::vector<UINT8> gSetupData;
BUILTIN_TABLES gBuiltinTables;

std::vector<UINT8> ReadValue(ByteReader& Reader, UINTN Width) {
  const ByteSpan Bytes = Reader.Bytes(Width);
  return {Bytes.begin(), Bytes.end()};
}

// Reads `Count` offsets at the reader's position and adds `Base` to each.
std::vector<UINTN> ReadOffsets(ByteReader& Reader, UINTN Count, UINTN Base) {
  std::vector<UINTN> Offsets;
  while (Offsets.size() < Count && Reader.Ok())
    Offsets.push_back(Base + Reader.U32());
  return Offsets;
}

std::vector<UINTN> ReadOffsetTable(ByteReader& Reader, UINTN TableOffset, UINTN Base) {
  Reader.Seek(TableOffset);
  const UINT32 Count = Reader.U32();
  return ReadOffsets(Reader, Count, Base);
}

template <typename Record>
std::vector<Record> ReadRecordTable(ByteReader& Reader, UINTN TableOffset) {
  std::vector<Record> Records;
  for (const UINTN Offset : ReadOffsetTable(Reader, TableOffset, TableOffset)) {
    Reader.Seek(Offset);
    Records.push_back(Reader.Read<Record>());
  }
  return Records;
}

BUILTIN_CONTROL ReadControl(ByteReader& Reader, UINTN Offset) {
  Reader.Seek(Offset);
  const auto Stored = Reader.Read<STORED_CONTROL_RECORD>();
  BUILTIN_CONTROL Control{.OpcodeOffset = Stored.OpcodeOffset, .ConditionOffset = Stored.ConditionOffset};
  SETUP_CONTROL_RECORD& Record = Control.Record;
  Record.Kind = static_cast<CONTROL_KIND>(Stored.Kind & kControlKindMask);
  Record.Flags = Stored.Flags;
  Record.QuestionId = Stored.QuestionId;
  Record.Prompt = Stored.Prompt;
  Record.Help = Stored.Help;
  Record.DevicePathId = Stored.DevicePathId;
  Record.VariableIndex = Stored.VariableIndex;
  Record.TargetPage = Stored.TargetPage;
  Record.TargetQuestionId = Stored.TargetQuestionId;
  Record.ManufacturingDefault = ReadValue(Reader, Stored.DefaultWidth);
  Record.StandardDefault = ReadValue(Reader, Stored.DefaultWidth);
  while (Record.Defaults.size() < Stored.DefaultCount) {
    const UINT16 StoreId = Reader.U16();
    Record.Defaults.push_back({StoreId, ReadValue(Reader, Stored.DefaultWidth)});
  }
  return Control;
}

BUILTIN_PAGE ReadPage(ByteReader& Reader, UINTN Offset, UINTN ControlAreaOffset) {
  Reader.Seek(Offset);
  const auto Stored = Reader.Read<STORED_PAGE_RECORD>();
  BUILTIN_PAGE Page;
  Page.Record.FormSetIndex = Stored.FormSetIndex;
  Page.Record.FormId = Stored.FormId;
  Page.Record.Title = Stored.Title;
  Page.Record.ParentPage = Stored.ParentPage;
  Page.Record.Flags = Stored.Flags;
  for (const UINTN ControlOffset : ReadOffsets(Reader, Stored.ControlCount, ControlAreaOffset))
    Page.Controls.push_back(ReadControl(Reader, ControlOffset));
  return Page;
}

bool IndexesAreInRange(const BUILTIN_TABLES& Tables) {
  for (const BUILTIN_PAGE& Page : Tables.Pages) {
    if (Page.Record.FormSetIndex >= Tables.FormSets.size() || Page.Record.ParentPage >= Tables.Pages.size())
      return false;
    for (const BUILTIN_CONTROL& Control : Page.Controls) {
      if (Control.Record.VariableIndex != 0 && Control.Record.VariableIndex >= Tables.Variables.size())
        return false;
    }
  }
  return Tables.Pages.size() < kNoPage;
}

bool DecodeTables(ByteReader Reader) {
  const auto Header = Reader.Read<SETUP_DATA_HEADER>();
  BUILTIN_TABLES Tables;
  Tables.EngineFormSetGuid = Header.EngineFormSetGuid;
  for (const UINTN Offset : ReadOffsetTable(Reader, Header.PageTableOffset, 0)) {
    Tables.Pages.push_back(ReadPage(Reader, Offset, Header.ControlAreaOffset));
    Tables.Pages.back().Record.PageId = static_cast<UINT16>(Tables.Pages.size() - 1);
  }
  Tables.Variables = ReadRecordTable<SETUP_VARIABLE_RECORD>(Reader, Header.VariableTableOffset);
  for (SETUP_VARIABLE_RECORD& Variable : Tables.Variables) {
    Variable.Name[kVariableNameCapacity - 1] = 0;
    Variable.HiiHandle = nullptr;
  }
  Tables.FormSets = ReadRecordTable<SETUP_FORMSET_ENTRY>(Reader, Header.FormSetTableOffset);

  Reader.Seek(Header.FingerprintsOffset);
  while (Reader.Ok() && Reader.Offset() + sizeof(FORMSET_FINGERPRINT) <= Header.SpecialControlsOffset)
    Tables.Fingerprints.push_back(Reader.Read<FORMSET_FINGERPRINT>());

  auto SpecialControls = ReadRecordTable<SPECIAL_CONTROL_RECORD>(Reader, Header.SpecialControlsOffset);
  for (SPECIAL_CONTROL_RECORD& Special : SpecialControls)
    Special.Paths[kVariableNameCapacity - 1] = 0;

  Reader.Seek(Header.ScreenStringsOffset);
  const auto ScreenStrings = Reader.Read<SCREEN_STRINGS_RECORD>();
  if (!Reader.Ok() || !IndexesAreInRange(Tables))
    return false;

  gBuiltinTables = std::move(Tables);
  gSpecialControls = std::move(SpecialControls);
  gScreenStrings = ScreenStrings;
  return true;
}

}  // namespace

EFI_STATUS LoadSetupData(EFI_HANDLE ImageHandle) {
  const auto* Image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(ImageHandle);
  const auto* Volume = Image ? HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(Image->DeviceHandle) : nullptr;
  const auto* File = Volume && Image->FilePath ? Image->FilePath->As<MEDIA_FW_VOL_FILEPATH_DEVICE_PATH>() : nullptr;
  if (!File)
    return EFI_UNSUPPORTED;

  const EFI_GUID FileName = File->FvFileName;
  for (UINTN Instance = 0;; ++Instance) {
    void* Data = nullptr;
    UINTN Size = 0;
    UINT32 Authentication = 0;
    const EFI_STATUS Status = Volume->ReadSection(Volume, &FileName, EFI_SECTION_FREEFORM_SUBTYPE_GUID, Instance, &Data,
                                                  &Size, &Authentication);
    if (EFI_ERROR(Status))
      return Status;
    const PoolBuffer Section = PoolBuffer::Adopt(Data, Size);
    if (ByteReader Reader(Section.Span()); Reader.Guid() == kSetupDataGuid) {
      SetSetupData(Reader.Rest());
      return EFI_SUCCESS;
    }
  }
}

void SetSetupData(ByteSpan Block) {
  gSetupData.assign(Block.begin(), Block.end());
}

EFI_STATUS DecodeSetupDataHeader() {
  if (gSetupData.empty())
    return EFI_NOT_READY;
  gBuiltinTables = {};
  gSpecialControls.clear();
  const bool Decoded = DecodeTables(ByteReader(gSetupData));
  RestoreBuiltinTables();
  return Decoded ? EFI_SUCCESS : EFI_VOLUME_CORRUPTED;
}

const BUILTIN_TABLES& GetBuiltinTables() {
  return gBuiltinTables;
}

void RestoreBuiltinTables() {
  ClearPageTable();
  for (const BUILTIN_PAGE& Page : gBuiltinTables.Pages)
    AddPageRecord() = Page.Record;
  gVariableTable = gBuiltinTables.Variables;
  gFormSetTable = gBuiltinTables.FormSets;
}
