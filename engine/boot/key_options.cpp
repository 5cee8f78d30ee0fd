#include "engine/boot/boot_options.h"
#include "engine/boot/option_variables.h"
#include "engine/input/keys.h"
#include "engine/support/variables.h"
#include "platform/byte_reader.h"

std::vector<KEY_OPTION_ENTRY> gKeyOptions;

namespace {

constexpr UINT32 kKeyOptionsSupported = 0x01;
constexpr UINT32 kKeyCountShift = 30;

// The modifiers that the bits of an option's key data stand for, from kFirstModifierBit up.
constexpr UINT32 kFirstModifierBit = 1 << 8;
constexpr UINT32 kModifiers[] = {kEitherShift, kEitherControl,       kEitherAlt,
                                 kEitherLogo,  EFI_MENU_KEY_PRESSED, EFI_SYS_REQ_PRESSED};

UINT32 ShiftStateOf(UINT32 KeyData) {
  UINT32 State = EFI_SHIFT_STATE_VALID;
  for (UINTN Index = 0; Index < std::size(kModifiers); ++Index) {
    if ((KeyData & kFirstModifierBit << Index) != 0)
      State |= kModifiers[Index];
  }
  return State;
}

std::optional<KEY_OPTION_ENTRY> ParseKeyOption(ByteSpan Variable) {
  ByteReader Reader(Variable);
  const UINT32 KeyData = Reader.U32();
  KEY_OPTION_ENTRY Entry = {};
  Entry.ShiftState = ShiftStateOf(KeyData);
  Entry.BootOptionCrc = Reader.U32();
  Entry.BootOption = Reader.U16();

  // Some writers pad the fixed part from 10 bytes to 12.
  const UINTN KeysSize = (KeyData >> kKeyCountShift) * sizeof(EFI_INPUT_KEY);
  if (Reader.Remaining() == KeysSize + sizeof(UINT16))
    Reader.Skip(sizeof(UINT16));
  if (!Reader.Ok() || Reader.Remaining() != KeysSize)
    return std::nullopt;
  while (!Reader.AtEnd()) {
    Entry.Key.ScanCode |= Reader.U16();
    Entry.Key.UnicodeChar |= Reader.U16();
  }
  return Entry;
}

// The CRC tells whether the boot option is still the one that the key was made for.
bool IsForCurrentBootOption(const KEY_OPTION_ENTRY& Entry) {
  const PoolBuffer Option = ReadVariableAlloc(BootOptionVariableName(Entry.BootOption).c_str(), EFI_GLOBAL_VARIABLE);
  UINT32 Crc = 0;
  return Option && !EFI_ERROR(gBS->CalculateCrc32(Option.data(), Option.size(), &Crc)) && Crc == Entry.BootOptionCrc;
}

}  // namespace

void AddHotKeyOption(const CHAR16* VariableName) {
  const std::optional<KEY_OPTION_ENTRY> Entry = ParseKeyOption(ReadVariableAlloc(VariableName, EFI_GLOBAL_VARIABLE));
  if (Entry && IsForCurrentBootOption(*Entry))
    gKeyOptions.push_back(*Entry);
}

void ReadHotKeyOptions(std::span<const std::u16string> Names) {
  gKeyOptions.clear();
  for (const OPTION_VARIABLE& Variable : SelectOptionVariables(Names, u"Key"))
    AddHotKeyOption(Variable.Name.c_str());
}

void EnumerateHotKeyOptions() {
  constexpr const CHAR16* kSupportName = u"BootOptionSupport";
  UINT32 Attributes = kVolatileRuntimeVariable;
  const UINT32 Support = ReadVariable<UINT32>(kSupportName, EFI_GLOBAL_VARIABLE, &Attributes).value_or(0);
  WriteVariable(kSupportName, EFI_GLOBAL_VARIABLE, Attributes, Support | kKeyOptionsSupported);
  ReadHotKeyOptions(ListGlobalVariables());
}
