#include "forms/storage/question_value.h"

#include <algorithm>

#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "forms/browser/callbacks.h"
#include "forms/ifr/opcodes.h"
#include "forms/storage/config_routing.h"
#include "forms/storage/options.h"
#include "forms/tables/tables.h"
#include "platform/byte_reader.h"

namespace {

constexpr UINTN kMaxQuestionWidth = 0xFFFF;

struct PASSWORD_QUESTION {
  EFI_GUID FormSetGuid;
  UINT16 QuestionId;
  bool Encoded;
};

std::optional<PASSWORD_QUESTION> gRegisteredPassword;

UINTN GetContainerCount(const SETUP_CONTROL_RECORD& Control) {
  const bool IsList = Control.Opcode && Control.Opcode->OpCode == IfrOp::OrderedList;
  return IsList ? IfrAs<EFI_IFR_ORDERED_LIST>(Control.Opcode)->MaxContainers : 0;
}

SecretBuffer FitToQuestion(const SETUP_CONTROL_RECORD& Control, ByteSpan Value) {
  SecretBuffer Fitted(GetQuestionWidth(Control));
  std::copy_n(Value.begin(), std::min(Value.size(), Fitted.size()), Fitted.begin());
  return Fitted;
}

// Empty when storage does not hold the question.
std::vector<UINT8> ReadStoredBytes(const SETUP_CONTROL_RECORD& Control, UINTN Width) {
  const SETUP_VARIABLE_RECORD* Variable = GetVariableRecord(Control.VariableIndex);
  if (!Variable)
    return {};
  if (IsDirectVariable(Control.VariableIndex) || (Variable->Flags & kVariableMemoryOnly) != 0) {
    const PoolBuffer Stored = ReadVariableByIndex(Control.VariableIndex);
    ByteReader Reader(Stored.Span());
    Reader.Skip(Control.VariableOffset);
    const ByteSpan Bytes = Reader.Bytes(Width);
    return {Bytes.begin(), Bytes.end()};
  }
  std::vector<UINT8> Bytes(Width);
  if (Variable->Size < Control.VariableOffset + Width ||
      EFI_ERROR(ExtractQuestionStorage(*Variable, Bytes, Control.VariableOffset)))
    return {};
  return Bytes;
}

UINT8 FieldInRange(UINT8 Wanted, UINT8 Stored, UINT8 Lowest, UINT8 Highest) {
  if (Wanted <= Highest)
    return Wanted;
  return Stored >= Lowest && Stored <= Highest ? Stored : Lowest;
}

EFI_STATUS ReadCachedDateTime(const SETUP_CONTROL_RECORD& Control, EFI_TIME& Time) {
  const std::vector<UINT8> Bytes = GetQuestionBytes(Control);
  ByteReader Reader(Bytes);
  if (Control.Kind == CONTROL_KIND::Date) {
    const auto Date = Reader.Read<EFI_HII_DATE>();
    Time.Year = Date.Year;
    Time.Month = Date.Month;
    Time.Day = Date.Day;
  } else {
    const auto Clock = Reader.Read<EFI_HII_TIME>();
    Time.Hour = Clock.Hour;
    Time.Minute = Clock.Minute;
    Time.Second = Clock.Second;
  }
  return Reader.Ok() ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS WriteCachedDateTime(const SETUP_CONTROL_RECORD& Control, const EFI_TIME& Time) {
  EFI_TIME Stored = {};
  ReadCachedDateTime(Control, Stored);
  if (Control.Kind == CONTROL_KIND::Date) {
    const EFI_HII_DATE Date = {Time.Year, FieldInRange(Time.Month, Stored.Month, 1, 12),
                               FieldInRange(Time.Day, Stored.Day, 1, 31)};
    return SetQuestionBytes(Control, BytesOf(Date));
  }
  const EFI_HII_TIME Clock = {FieldInRange(Time.Hour, Stored.Hour, 0, 23),
                              FieldInRange(Time.Minute, Stored.Minute, 0, 59),
                              FieldInRange(Time.Second, Stored.Second, 0, 59)};
  return SetQuestionBytes(Control, BytesOf(Clock));
}

}  // namespace

UINTN GetQuestionWidth(const SETUP_CONTROL_RECORD& Control) {
  if (const UINTN Containers = GetContainerCount(Control); Containers != 0)
    return Containers * GetFirstOptionWidth(Control);
  // A password may claim more than any variable can hold.
  const UINTN Width = GetQuestionStorageWidth(Control.Opcode);
  return Width <= kMaxQuestionWidth ? Width : 0;
}

UINTN GetControlValueSize(const SETUP_CONTROL_RECORD& Control) {
  switch (Control.Kind) {
    case CONTROL_KIND::Text: return sizeof(EFI_STRING_ID);
    case CONTROL_KIND::OrderedList: return GetContainerCount(Control);
    default: return GetQuestionWidth(Control);
  }
}

std::vector<UINT8> GetQuestionBytes(const SETUP_CONTROL_RECORD& Control) {
  std::vector<UINT8> Bytes(GetQuestionWidth(Control));
  if (Bytes.empty() ||
      EFI_ERROR(GetCachedValue(Control.VariableIndex, Control.VariableOffset, Bytes.size(), Bytes.data())))
    return {};
  return Bytes;
}

std::optional<UINT64> GetQuestionNumber(const SETUP_CONTROL_RECORD& Control) {
  UINT64 Number = 0;
  const UINTN Width = std::min(GetQuestionWidth(Control), sizeof(Number));
  if (Width == 0 || EFI_ERROR(GetCachedValue(Control.VariableIndex, Control.VariableOffset, Width, &Number)))
    return std::nullopt;
  return Number;
}

EFI_STATUS SetQuestionBytes(const SETUP_CONTROL_RECORD& Control, ByteSpan Value) {
  const SecretBuffer Fitted = FitToQuestion(Control, Value);
  if (Fitted.empty())
    return EFI_UNSUPPORTED;
  return SetCachedValue(Control.VariableIndex, Control.VariableOffset, Fitted.size(), Fitted.data());
}

EFI_STATUS SetQuestionNumber(const SETUP_CONTROL_RECORD& Control, UINT64 Value) {
  return SetQuestionBytes(Control, BytesOf(Value));
}

EFI_STATUS WriteQuestionBytes(VariableCache& Array, const SETUP_CONTROL_RECORD& Control, ByteSpan Value) {
  const SecretBuffer Fitted = FitToQuestion(Control, Value);
  if (Fitted.empty() || Control.VariableIndex >= Array.size())
    return EFI_UNSUPPORTED;
  return WriteCachedRange(Array, Control.VariableIndex, Control.VariableOffset, Fitted.size(), Fitted.data());
}

EFI_STATUS LoadQuestionValue(const SETUP_CONTROL_RECORD& Control) {
  const UINTN Width = GetQuestionWidth(Control);
  if (Width == 0)
    return EFI_UNSUPPORTED;
  if (GetDateTimeStorage(Control.Opcode) != EFI_QF_STORAGE_NORMAL)
    return EFI_SUCCESS;
  const std::vector<UINT8> Stored = ReadStoredBytes(Control, Width);
  if (Stored.empty())
    return EFI_SUCCESS;
  if (Stored != GetQuestionBytes(Control))
    return WriteQuestionBytes(gVariableCache, Control, Stored);
  if (Control.IsInteractive()) {
    SaveCallbackOldValue(nullptr);
    RunQuestionCallback(Control, EngineAction::Retrieve);
  }
  return EFI_SUCCESS;
}

EFI_STATUS ReadDateTimeQuestion(const SETUP_CONTROL_RECORD& Control, EFI_TIME& Time) {
  BOOLEAN Enabled = false;
  BOOLEAN Pending = false;
  switch (GetDateTimeStorage(Control.Opcode)) {
    case EFI_QF_STORAGE_TIME: return gRT->GetTime(&Time, nullptr);
    case EFI_QF_STORAGE_WAKEUP: return gRT->GetWakeupTime(&Enabled, &Pending, &Time);
    case EFI_QF_STORAGE_NORMAL: return ReadCachedDateTime(Control, Time);
    default: return EFI_UNSUPPORTED;
  }
}

EFI_STATUS WriteDateTimeQuestion(const SETUP_CONTROL_RECORD& Control, const EFI_TIME& Time) {
  switch (GetDateTimeStorage(Control.Opcode)) {
    case EFI_QF_STORAGE_TIME: return gRT->SetTime(&Time);
    case EFI_QF_STORAGE_WAKEUP: return gRT->SetWakeupTime(true, &Time);
    case EFI_QF_STORAGE_NORMAL: return WriteCachedDateTime(Control, Time);
    default: return EFI_UNSUPPORTED;
  }
}

bool IsEncodedPasswordQuestion(const SETUP_CONTROL_RECORD& Control) {
  const SETUP_PAGE_RECORD* Page = GetPageRecord(Control.PageIndex);
  if (gRegisteredPassword && Page && gRegisteredPassword->FormSetGuid == GetPageFormSetGuid(*Page) &&
      gRegisteredPassword->QuestionId == Control.QuestionId)
    return gRegisteredPassword->Encoded;
  return Control.VariableIndex == kEngineSettingsVariableIndex || Control.VariableIndex == kDriveSecurityVariableIndex;
}

void RegisterEncodedPasswordQuestion(const EFI_GUID& FormSetGuid, UINT16 QuestionId, bool Encoded) {
  gRegisteredPassword = {FormSetGuid, QuestionId, Encoded};
}
