#include "forms/parser/default_parser.h"

#include "engine/support/hii_strings.h"
#include "forms/ifr/opcodes.h"
#include "forms/storage/browser_strings.h"
#include "forms/storage/question_value.h"

namespace {

constexpr UINT16 kStandardDefaultId = 0x00;
constexpr UINT16 kManufacturingDefaultId = 0x20;

using VALUE = std::vector<UINT8>;

// The number of a VALUE expression that is nothing but one literal.
ByteSpan ConstantOfExpression(const EFI_IFR_OP_HEADER* Default) {
  const EFI_IFR_OP_HEADER* Value = NextOpcode(Default);
  if (!Default->HasScope() || Value->OpCode != IfrOp::Value || !Value->HasScope())
    return {};
  const EFI_IFR_OP_HEADER* Literal = NextOpcode(Value);
  if (Literal->OpCode < IfrOp::Uint8 || Literal->OpCode > IfrOp::Uint64 || NextOpcode(Literal)->OpCode != IfrOp::End)
    return {};
  return IfrTail<EFI_IFR_OP_HEADER>(Literal);
}

// The bytes to store for a typed value; empty when the opcode does not hold it.
VALUE CopyIfrValue(const SETUP_CONTROL_RECORD& Control, IfrType Type, ByteSpan Bytes) {
  const UINTN Size = Type == IfrType::Buffer ? Bytes.size() : GetIfrTypeSize(Type);
  if (Size > Bytes.size())
    return {};
  Bytes = Bytes.first(Size);
  if (Type != IfrType::String)
    return {Bytes.begin(), Bytes.end()};
  return TextToBytes(GetHiiText(Control.HiiHandle, static_cast<EFI_STRING_ID>(NumberFromBytes(Bytes))));
}

void CollectOption(SETUP_CONTROL_RECORD& Control, const EFI_IFR_OP_HEADER* Opcode) {
  const auto* Option = IfrAs<EFI_IFR_ONE_OF_OPTION>(Opcode);
  const ByteSpan Bytes = IfrTail<EFI_IFR_ONE_OF_OPTION>(Opcode);
  if (Option->Flags & EFI_IFR_OPTION_DEFAULT)
    Control.StandardDefault = CopyIfrValue(Control, Option->Type, Bytes);
  if (Option->Flags & EFI_IFR_OPTION_DEFAULT_MFG)
    Control.ManufacturingDefault = CopyIfrValue(Control, Option->Type, Bytes);
}

void CollectDefault(SETUP_CONTROL_RECORD& Control, const EFI_IFR_OP_HEADER* Opcode) {
  const auto* Default = IfrAs<EFI_IFR_DEFAULT>(Opcode);
  VALUE Value;
  if (Default->Type == IfrType::Other)
    Value = CopyIfrValue(Control, IfrType::Buffer, ConstantOfExpression(Opcode));
  else if (!Opcode->HasScope() || Default->Type <= IfrType::Buffer)
    Value = CopyIfrValue(Control, Default->Type, IfrTail<EFI_IFR_DEFAULT>(Opcode));

  if (Value.empty()) {
    if (Opcode->HasScope() || Default->Type == IfrType::Other)
      Control.Flags |= kControlDefaultIsExpression;
    return;
  }
  if (Default->DefaultId == kStandardDefaultId)
    Control.StandardDefault = Value;
  if (Default->DefaultId == kManufacturingDefaultId)
    Control.ManufacturingDefault = Value;
  Control.Defaults.push_back({Default->DefaultId, std::move(Value)});
}

void GiveDefaultsOneWidth(SETUP_CONTROL_RECORD& Control) {
  UINTN Width = Control.Defaults.empty() ? Control.StandardDefault.size() : Control.Defaults.back().Value.size();
  if (Width == 0 && Control.ManufacturingDefault.empty())
    return;
  if (const UINTN StorageWidth = GetQuestionWidth(Control); StorageWidth != 0)
    Width = StorageWidth;
  Control.StandardDefault.resize(Width);
  Control.ManufacturingDefault.resize(Width);
  for (CONTROL_DEFAULT& Default : Control.Defaults)
    Default.Value.resize(Width);
}

}  // namespace

void CollectQuestionDefaults(SETUP_CONTROL_RECORD& Control) {
  if (Control.Opcode->OpCode == IfrOp::Checkbox) {
    const UINT8 Flags = IfrAs<EFI_IFR_CHECKBOX>(Control.Opcode)->Flags;
    Control.StandardDefault = {(Flags & EFI_IFR_CHECKBOX_DEFAULT) != 0};
    Control.ManufacturingDefault = {(Flags & EFI_IFR_CHECKBOX_DEFAULT_MFG) != 0};
  }
  for (const EFI_IFR_OP_HEADER* Opcode : IfrScope(Control.Opcode)) {
    // One option is no value for a whole ordered list.
    if (Opcode->OpCode == IfrOp::OneOfOption && Control.Kind != CONTROL_KIND::OrderedList)
      CollectOption(Control, Opcode);
    else if (Opcode->OpCode == IfrOp::Default)
      CollectDefault(Control, Opcode);
  }
  GiveDefaultsOneWidth(Control);
}
