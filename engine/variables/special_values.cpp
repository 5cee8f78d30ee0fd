#include "engine/variables/special_values.h"

#include <algorithm>

#include "engine/boot/boot_options.h"
#include "engine/legacy/legacy_groups.h"
#include "engine/legacy/legacy_order.h"
#include "engine/support/languages.h"

namespace {

EFI_STATUS CopyInto(PoolBuffer& Value, ByteSpan Bytes) {
  Value = PoolBuffer::CopyOf(Bytes);
  return Value ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS TranslateLanguageValue(UINT16 Position, PoolBuffer& Value) {
  if (Position >= gLanguageTable.size())
    return EFI_INVALID_PARAMETER;
  const CHAR8* Code = gLanguageTable[Position].Code;
  return CopyInto(Value, BytesOfElements(std::span(Code, std::strlen(Code) + 1)));
}

EFI_STATUS TranslateOrderValue(UINT32 Index, BootOptionList& Options, UINT16 Placeholder, UINTN Offset, UINT16 Choice,
                               PoolBuffer& Value) {
  OptionOrder Order = ParseOrder(ReadVariableCached(Index));
  const UINTN Slot = Offset / sizeof(UINT16);
  UINTN Editable = std::min(Order.size(), Options.size());
  if (Slot >= Editable)
    return EFI_INVALID_PARAMETER;

  // The hidden options keep their places at the end.
  const auto IsHidden = [&Options](UINT16 Number) {
    const BOOT_OPTION_RECORD* Option = FindOption(Options, Number);
    return Option != nullptr && Option->IsHidden();
  };
  while (Editable > Slot + 1 && IsHidden(Order[Editable - 1]))
    --Editable;
  EditOrder(std::span(Order).first(Editable), Slot, Choice, Placeholder);
  return CopyInto(Value, BytesOfElements(Order));
}

EFI_STATUS TranslateBootOrderValue(UINTN Offset, UINT16 Choice, PoolBuffer& Value) {
  return TranslateOrderValue(kBootOrderVariableIndex, gBootOptions, gBootOptionPlaceholder, Offset, Choice, Value);
}

EFI_STATUS TranslateDriverOrderValue(UINTN Offset, UINT16 Choice, PoolBuffer& Value) {
  return TranslateOrderValue(kDriverOrderVariableIndex, gDriverOptions, gDriverOptionPlaceholder, Offset, Choice,
                             Value);
}

void MarkInactiveOptions(VariableCache& Cache, UINT32 Index, BootOptionList& Options, UINT16 Placeholder) {
  if (Index >= Cache.size())
    return;
  for (UINT16& Number : Cache[Index].Elements<UINT16>()) {
    if (const BOOT_OPTION_RECORD* Option = FindOption(Options, Number);
        Option != nullptr && !Option->IsActive() && !Option->IsHidden())
      Number = Placeholder;
  }
}

}  // namespace

PoolBuffer ToEditedOrder(UINT32 Index, ByteSpan Order) {
  const bool IsBoot = Index == kBootOrderVariableIndex;
  BootOptionList& Options = IsBoot ? gBootOptions : gDriverOptions;
  OptionOrder Edited;
  const auto Lists = [&Edited](UINT16 Number) {
    return std::find(Edited.begin(), Edited.end(), Number) != Edited.end();
  };
  const auto AddEach = [&](const OptionOrder& Numbers, bool Hidden) {
    for (const UINT16 Number : Numbers) {
      const BOOT_OPTION_RECORD* Option = FindOption(Options, Number);
      if (Option && Option->IsHidden() == Hidden && !Lists(Number))
        Edited.push_back(Number);
    }
  };
  AddEach(ParseOrder(Order), false);
  const UINTN Disabled = std::count_if(Options.begin(), Options.end(), [&](const BOOT_OPTION_RECORD& Option) {
    return !Option.IsHidden() && !Lists(Option.Number);
  });
  Edited.insert(Edited.end(), Disabled, IsBoot ? gBootOptionPlaceholder : gDriverOptionPlaceholder);
  // Hidden options are not the user's to order, so they stay where they stand.
  AddEach(ParseOrder(ReadVariableCached(Index)), true);
  OptionOrder All;
  for (const BOOT_OPTION_RECORD& Option : Options)
    All.push_back(Option.Number);
  AddEach(All, true);
  return PoolBuffer::CopyOf(BytesOfElements(Edited));
}

bool IsSpecialVariable(UINT32 Index) {
  return Index == kLanguageVariableIndex || Index == kBootOrderVariableIndex || Index == kLegacyOrderVariableIndex ||
         Index == kDriverOrderVariableIndex;
}

EFI_STATUS TranslateSpecialValue(UINT32 Index, UINTN Offset, UINT16 Choice, PoolBuffer& Value) {
  switch (Index) {
    case kLanguageVariableIndex: return TranslateLanguageValue(Choice, Value);
    case kBootOrderVariableIndex: return TranslateBootOrderValue(Offset, Choice, Value);
    case kDriverOrderVariableIndex: return TranslateDriverOrderValue(Offset, Choice, Value);
    case kLegacyOrderVariableIndex: return EditBbsPriorityList(Choice, Offset, Value);
    default: return EFI_UNSUPPORTED;
  }
}

void LanguageToOptionIndex(ByteSpan CachedCode, MutableByteSpan Value) {
  const std::string Code(CachedCode.begin(), std::find(CachedCode.begin(), CachedCode.end(), 0));
  for (UINTN Position = 0; Position < gLanguageTable.size(); ++Position) {
    if (Code == gLanguageTable[Position].Code) {
      std::fill(Value.begin(), Value.end(), 0);
      std::memcpy(Value.data(), &Position, std::min(Value.size(), sizeof(Position)));
      return;
    }
  }
}

void MarkDisabledOrderEntries(VariableCache& Cache) {
  MarkInactiveOptions(Cache, kBootOrderVariableIndex, gBootOptions, gBootOptionPlaceholder);
  MarkInactiveOptions(Cache, kDriverOrderVariableIndex, gDriverOptions, gDriverOptionPlaceholder);
  if (kLegacyOrderVariableIndex < Cache.size())
    MarkDisabledLegacyEntries(Cache[kLegacyOrderVariableIndex].Span());
}
