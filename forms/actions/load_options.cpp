#include "forms/actions/load_options.h"

#include <algorithm>

#include "engine/boot/boot_menu_entries.h"
#include "engine/boot/boot_options.h"
#include "engine/support/events.h"
#include "engine/support/hii_strings.h"
#include "engine/support/variables.h"
#include "engine/variables/edited_order.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "forms/actions/legacy_selection.h"
#include "forms/actions/setup_actions.h"
#include "platform/protocols/post_screen.h"
#include "string_ids.h"

namespace {

struct DELETED_OPTION {
  UINTN Position;  // in its list, at the time of the deletion
  BOOT_OPTION_RECORD Record;
};

// Boot options and driver options differ only in this.
struct OPTION_FAMILY {
  BootOptionList& Options;
  const UINT16& Placeholder;
  std::u16string (*VariableName)(UINT16 Number);
  const CHAR16* OrderName;
  UINT32 OrderIndex;
  UINT32 CountIndex;
  EFI_STRING_ID DeletedMessage;
  std::vector<DELETED_OPTION> Deleted;
};

OPTION_FAMILY gBootFamily = {
    gBootOptions,
    gBootOptionPlaceholder,
    BootOptionVariableName,
    u"BootOrder",
    kBootOrderVariableIndex,
    kBootOptionCountVariableIndex,
    STR_BOOT_OPTION_DELETED,
};
OPTION_FAMILY gDriverFamily = {
    gDriverOptions,
    gDriverOptionPlaceholder,
    DriverOptionVariableName,
    u"DriverOrder",
    kDriverOrderVariableIndex,
    kDriverOptionCountVariableIndex,
    STR_DRIVER_OPTION_DELETED,
};

bool Lists(const OptionOrder& Order, UINT16 Number) {
  return std::find(Order.begin(), Order.end(), Number) != Order.end();
}

OptionOrder ReadEditedOrder(const OPTION_FAMILY& Family) {
  return ParseOrder(CopyCachedVariable(Family.OrderIndex).Span());
}

EFI_STATUS StoreAttributes(const OPTION_FAMILY& Family, UINT16 Number, UINT32 NewAttributes) {
  const std::u16string Name = Family.VariableName(Number);
  const PoolBuffer Variable = ReadVariableAlloc(Name.c_str(), EFI_GLOBAL_VARIABLE);
  auto* Attributes = Variable.As<UINT32>();
  if (!Attributes || *Attributes == NewAttributes)
    return EFI_SUCCESS;
  *Attributes = NewAttributes;
  return gRT->SetVariable(Name.c_str(), &EFI_GLOBAL_VARIABLE, kStoredRuntimeVariable, Variable.size(), Variable.data());
}

// The record follows only what was stored: a discard and the boot flow both go by it.
EFI_STATUS SetActive(const OPTION_FAMILY& Family, BOOT_OPTION_RECORD& Option, bool IsActive) {
  const UINT32 Attributes = (Option.Attributes & ~LOAD_OPTION_ACTIVE) | (IsActive ? LOAD_OPTION_ACTIVE : 0);
  const EFI_STATUS Status = StoreAttributes(Family, Option.Number, Attributes);
  if (!EFI_ERROR(Status))
    Option.Attributes = Attributes;
  return Status;
}

// Names every option once: the disabled ones take the places of the placeholders, and any that are left follow.
OptionOrder ToStoredOrder(const OPTION_FAMILY& Family, const OptionOrder& Edited) {
  OptionOrder Stored;
  const auto IsUnplacedDisabled = [&](const BOOT_OPTION_RECORD& Option) {
    return !Lists(Edited, Option.Number) && !Option.IsHidden() && !Lists(Stored, Option.Number);
  };
  for (const UINT16 Number : Edited) {
    if (Number == Family.Placeholder) {
      const auto Disabled = std::find_if(Family.Options.begin(), Family.Options.end(), IsUnplacedDisabled);
      if (Disabled != Family.Options.end())
        Stored.push_back(Disabled->Number);
    } else if (FindOption(Family.Options, Number) && !Lists(Stored, Number)) {
      Stored.push_back(Number);
    }
  }
  for (const BOOT_OPTION_RECORD& Option : Family.Options) {
    if (!Lists(Stored, Option.Number))
      Stored.push_back(Option.Number);
  }
  return Stored;
}

// A driver may have added options since the list was built.
void KeepNewOptions(const OPTION_FAMILY& Family, const OptionOrder& Stored, OptionOrder& Order) {
  for (const UINT16 Number : Stored) {
    const auto IsThisOne = [Number](const DELETED_OPTION& Option) { return Option.Record.Number == Number; };
    if (!Lists(Order, Number) && std::none_of(Family.Deleted.begin(), Family.Deleted.end(), IsThisOne) &&
        ReadVariableAlloc(Family.VariableName(Number).c_str(), EFI_GLOBAL_VARIABLE))
      Order.push_back(Number);
  }
}

EFI_STATUS RemoveDeletedVariables(OPTION_FAMILY& Family) {
  EFI_STATUS Result = EFI_SUCCESS;
  std::erase_if(Family.Deleted, [&](const DELETED_OPTION& Option) {
    const EFI_STATUS Status = DeleteVariable(Family.VariableName(Option.Record.Number).c_str(), EFI_GLOBAL_VARIABLE);
    if (Status == EFI_NOT_FOUND)
      return true;
    KeepFirstFailure(Result, Status);
    return !EFI_ERROR(Status);
  });
  return Result;
}

EFI_STATUS SaveOrder(OPTION_FAMILY& Family) {
  // Before the options have been enumerated there is nothing to say about them.
  const OptionOrder Edited = ReadEditedOrder(Family);
  if ((Family.Options.empty() || Edited.empty()) && Family.Deleted.empty())
    return EFI_SUCCESS;

  EFI_STATUS Result = EFI_SUCCESS;
  for (BOOT_OPTION_RECORD& Option : Family.Options) {
    if (!Option.IsHidden())
      KeepFirstFailure(Result, SetActive(Family, Option, Lists(Edited, Option.Number)));
  }

  const OptionOrder Stored = ParseOrder(ReadVariableAlloc(Family.OrderName, EFI_GLOBAL_VARIABLE).Span());
  OptionOrder Order = ToStoredOrder(Family, Edited);
  KeepNewOptions(Family, Stored, Order);
  if (Order != Stored) {
    if (&Family == &gBootFamily)
      SignalProtocolEvent(kBootOrderChangedGuid);
    KeepFirstFailure(Result, gRT->SetVariable(Family.OrderName, &EFI_GLOBAL_VARIABLE, kStoredRuntimeVariable,
                                              Order.size() * sizeof(UINT16), Order.data()));
  }
  KeepFirstFailure(Result, RemoveDeletedVariables(Family));
  return Result;
}

EFI_STATUS PublishCount(UINT32 VariableIndex, UINTN Count) {
  const auto Value = static_cast<UINT16>(Count);
  return SetCachedValue(VariableIndex, 0, sizeof(Value), &Value);
}

EFI_STATUS DeleteOption(OPTION_FAMILY& Family, UINT16 Number) {
  const auto* PostScreen = LocateProtocol<POST_SCREEN_PROTOCOL>();
  BOOT_OPTION_RECORD* Option = FindOption(Family.Options, Number);
  if (!PostScreen || !Option || Family.OrderIndex >= gVariableCache.size())
    return EFI_NOT_FOUND;
  if (Option->IsLegacy())
    return EFI_UNSUPPORTED;

  // A disabled option stands in the order as one of the placeholders.
  OptionOrder Order = ReadEditedOrder(Family);
  const UINT16 Entry = Lists(Order, Number) ? Number : Family.Placeholder;
  if (Lists(Order, Entry))
    Order.erase(std::find(Order.begin(), Order.end(), Entry));
  gVariableCache[Family.OrderIndex] = Order.empty() ? PoolBuffer() : PoolBuffer::CopyOf(BytesOfElements(Order));
  gVariablesChanged = true;

  const KeptLegacySelection Selection;
  const UINTN Position = Option - Family.Options.data();
  Family.Deleted.push_back({Position, std::move(*Option)});
  Family.Options.erase(Family.Options.begin() + Position);
  Selection.Restore();

  EFI_STATUS Result = PublishCount(Family.CountIndex, Family.Options.size());
  if (&Family == &gBootFamily)
    KeepFirstFailure(Result, PublishCount(kBootMenuCountVariableIndex, CountBootMenuEntries()));
  if (!EFI_ERROR(Result))
    PostScreen->ShowMessageDialog(GetHiiText(STR_SUCCESS).c_str(), GetHiiText(Family.DeletedMessage).c_str(),
                                  kMessageBoxOk, nullptr);
  return Result;
}

}  // namespace

EFI_STATUS SaveBootOrder() {
  return SaveOrder(gBootFamily);
}

EFI_STATUS SaveDriverOrder() {
  return SaveOrder(gDriverFamily);
}

EFI_STATUS DeleteBootOption(UINT16 Number) {
  return DeleteOption(gBootFamily, Number);
}

EFI_STATUS DeleteDriverOption(UINT16 Number) {
  return DeleteOption(gDriverFamily, Number);
}

void RestoreDeletedOptions() {
  for (OPTION_FAMILY* Family : {&gBootFamily, &gDriverFamily}) {
    BootOptionList& Options = Family->Options;
    for (; !Family->Deleted.empty(); Family->Deleted.pop_back()) {
      DELETED_OPTION& Last = Family->Deleted.back();
      if (!FindOption(Options, Last.Record.Number))
        Options.insert(Options.begin() + std::min(Last.Position, Options.size()), std::move(Last.Record));
    }
  }
}
