#include "engine/boot/boot_options.h"

#include <algorithm>

#include "engine/boot/boot_menu_entries.h"
#include "engine/boot/drive_names.h"
#include "engine/boot/option_variables.h"
#include "engine/engine_state.h"
#include "engine/legacy/legacy_order.h"
#include "engine/support/device_paths.h"
#include "engine/support/network_cards.h"
#include "engine/support/print.h"
#include "engine/support/strings.h"
#include "engine/support/variables.h"
#include "engine/variables/variable_cache.h"
#include "platform/byte_reader.h"

BootOptionList gBootOptions;
BootOptionList gDriverOptions;

namespace {

// What differs between the boot options and the driver options.
struct OPTION_KIND {
  const CHAR16* Prefix;
  const CHAR16* OrderName;
  UINT32 OrderIndex;
  const CHAR16* CountName;
  EFI_GUID CountGuid;
};

constexpr OPTION_KIND kBoot = {u"Boot", u"BootOrder", kBootOrderVariableIndex, u"BootManager",
                               "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid};
constexpr OPTION_KIND kDriver = {u"Driver", u"DriverOrder", kDriverOrderVariableIndex, u"DriverManager",
                                 "C0B4FB05-15E5-4588-9FE9-B3D39C067715"_guid};

BootOptionList ReadOptions(std::span<const OPTION_VARIABLE> Variables) {
  BootOptionList Options;
  for (const OPTION_VARIABLE& Variable : Variables) {
    if (auto Option = ParseLoadOption(Variable.Number, ReadVariableAlloc(Variable.Name.c_str(), EFI_GLOBAL_VARIABLE)))
      Options.push_back(std::move(*Option));
  }
  return Options;
}

void AddSizesToDescriptions() {
  for (BOOT_OPTION_RECORD& Option : gBootOptions) {
    if (const std::u16string Size = GetBootDeviceSizeText(Option.DevicePath()); !Size.empty())
      Option.Description = std::u16string(TrimTrailingBlanks(Option.Description)) + Size;
  }
}

// Each card's network driver offers its options under one name, so each says whose it is.
void AddCardsToDescriptions() {
  for (BOOT_OPTION_RECORD& Option : gBootOptions) {
    if (const std::u16string Card = DescribeNetworkCard(Option.DevicePath());
        !Card.empty() && Option.Description.find(Card) == std::u16string::npos)
      Option.Description = FormatText(u"%s (%s)", std::u16string(TrimTrailingBlanks(Option.Description)), Card);
  }
}

void AddDevicesToDescriptions() {
  AddSizesToDescriptions();
  AddCardsToDescriptions();
}

// A direct boot has no time to walk all variables.
void ReadFirstBootOptionOnly() {
  const OptionOrder Order = ParseOrder(ReadVariableCached(kBootOrderVariableIndex));
  if (Order.empty())
    return;
  const OPTION_VARIABLE First[] = {{Order.front(), BootOptionVariableName(Order.front())}};
  gBootOptions = ReadOptions(First);
  AddDevicesToDescriptions();
}

UINT16 HighestUnusedNumber(BootOptionList& Options) {
  UINT16 Number = UINT16_MAX;
  while (Number > 0 && FindOption(Options, Number) != nullptr)
    --Number;
  return Number;
}

void MoveDisabledOptionsLast(OptionOrder& Order, BootOptionList& Options) {
  auto Free = Order.begin();
  for (UINT16& Number : Order) {
    if (!FindOption(Options, Number)->IsHidden())
      std::swap(*Free++, Number);
  }
}

OptionOrder NormaliseOrder(const OptionOrder& Stored, BootOptionList& Options) {
  OptionOrder Order;
  const auto Append = [&Order](const BOOT_OPTION_RECORD* Option, bool Active) {
    if (Option != nullptr && Option->IsActive() == Active &&
        std::find(Order.begin(), Order.end(), Option->Number) == Order.end())
      Order.push_back(Option->Number);
  };
  for (const UINT16 Number : Stored)
    Append(FindOption(Options, Number), true);
  for (const bool Active : {true, false}) {
    for (const BOOT_OPTION_RECORD& Option : Options)
      Append(&Option, Active);
  }
  MoveDisabledOptionsLast(Order, Options);
  return Order;
}

OptionOrder ReadOrder(const OPTION_KIND& Kind) {
  return ParseOrder(ReadVariableAlloc(Kind.OrderName, EFI_GLOBAL_VARIABLE));
}

void WriteNormalOrder(const OPTION_KIND& Kind, BootOptionList& Options) {
  const OptionOrder Order = NormaliseOrder(ReadOrder(Kind), Options);
  gRT->SetVariable(Kind.OrderName, &EFI_GLOBAL_VARIABLE, kStoredRuntimeVariable, Order.size() * sizeof(UINT16),
                   Order.data());
  WriteVariable(Kind.CountName, Kind.CountGuid, kVolatileBootVariable, static_cast<UINT16>(Options.size()));
}

// An order without options has been deleted, and must not live on in the cache.
void RefreshCachedOrder(const OPTION_KIND& Kind) {
  if (Kind.OrderIndex < gVariableCache.size())
    gVariableCache[Kind.OrderIndex].reset();
  RefreshCacheEntry(Kind.OrderIndex);
}

}  // namespace

bool BOOT_OPTION_RECORD::IsLegacy() const {
  return DevicePath()->Is(BBS_DEVICE_PATH, BBS_BBS_DP);
}

const EFI_DEVICE_PATH_PROTOCOL* BOOT_OPTION_RECORD::DevicePath() const {
  return FilePaths.empty() ? &kEndOfDevicePath : reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(FilePaths.data());
}

EFI_STATUS EnumerateBootVariables() {
  gBootOptions.clear();
  gDriverOptions.clear();
  gKeyOptions.clear();
  gSelectedLegacyGroup = nullptr;
  gBootOptionPlaceholder = gDriverOptionPlaceholder = UINT16_MAX;
  if (ReadStoredBootFlow() == BOOT_FLOW::DirectBoot) {
    ReadFirstBootOptionOnly();
    return EFI_SUCCESS;
  }

  const std::vector<std::u16string> Names = ListGlobalVariables();
  gBootOptions = ReadOptions(SelectOptionVariables(Names, kBoot.Prefix));
  gDriverOptions = ReadOptions(SelectOptionVariables(Names, kDriver.Prefix));
  ReadHotKeyOptions(Names);
  AddDevicesToDescriptions();
  gBootOptionPlaceholder = HighestUnusedNumber(gBootOptions);
  gDriverOptionPlaceholder = HighestUnusedNumber(gDriverOptions);
  const EFI_STATUS Status = BuildBootOptionList();
  BuildDriverOptionList();
  return Status;
}

EFI_STATUS BuildBootOptionList() {
  WriteNormalOrder(kBoot, gBootOptions);
  BuildLegacyDeviceGroups();
  RefreshCachedOrder(kBoot);
  RefreshCacheEntry(kLegacyOrderVariableIndex);
  return PublishBootMenuCount();
}

void BuildDriverOptionList() {
  WriteNormalOrder(kDriver, gDriverOptions);
  RefreshCachedOrder(kDriver);
}

std::optional<BOOT_OPTION_RECORD> ParseLoadOption(UINT16 Number, ByteSpan Variable) {
  ByteReader Reader(Variable);
  BOOT_OPTION_RECORD Option;
  Option.Number = Number;
  Option.Attributes = Reader.U32();
  const UINT16 PathsSize = Reader.U16();
  Option.Description = Reader.Utf16String();
  const ByteSpan Paths = Reader.Bytes(PathsSize);
  const ByteSpan OptionalData = Reader.Rest();
  if (!Reader.Ok() || !IsValidDevicePath(Paths))
    return std::nullopt;
  Option.FilePaths.assign(Paths.begin(), Paths.end());
  Option.OptionalData.assign(OptionalData.begin(), OptionalData.end());
  return Option;
}

std::u16string BootOptionVariableName(UINT16 Number) {
  return OptionVariableName(kBoot.Prefix, Number);
}

std::u16string DriverOptionVariableName(UINT16 Number) {
  return OptionVariableName(kDriver.Prefix, Number);
}

BOOT_OPTION_RECORD* FindOption(BootOptionList& Options, UINT16 Number) {
  const auto Found = std::find_if(Options.begin(), Options.end(),
                                  [Number](const BOOT_OPTION_RECORD& Option) { return Option.Number == Number; });
  return Found != Options.end() ? &*Found : nullptr;
}

std::u16string GetBootOptionName(const BOOT_OPTION_RECORD& Option) {
  return Option.IsLegacy() ? GetLegacyGroupText(Option) : Option.Description;
}

OptionOrder ReadBootOrder() {
  return ReadOrder(kBoot);
}
