#include "forms/storage/config_routing.h"

#include <algorithm>

#include "engine/support/config_strings.h"
#include "engine/support/device_paths.h"
#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "engine/support/strings.h"
#include "forms/browser/browsing_context.h"
#include "forms/ifr/opcodes.h"
#include "forms/setup_view.h"
#include "forms/storage/form_set_driver.h"

namespace {

// A network adapter's settings, which its driver stores itself.
constexpr EFI_GUID kUndiDataGuid = "A31ABB16-C627-475B-988E-7EE0776740F3"_guid;
constexpr std::u16string_view kUndiDataName = u"UndiNVData";

constexpr UINTN kNotFound = std::u16string_view::npos;

struct CONFIG_BLOCK {
  UINTN Offset = 0;
  UINTN Width = 0;
  std::vector<UINT8> Value;  // may be shorter than Width: leading zeros can be left out
};

bool IsNameValue(const SETUP_VARIABLE_RECORD& Variable) {
  return (Variable.Flags & kVariableNameValue) != 0;
}

// Numbers beyond 32 bits stay too large for any store, but cannot overflow a sum.
UINTN ParseExtent(std::u16string_view Digits) {
  return std::min<UINT64>(NumberFromBytes(ConfigHexToBuffer(Digits)), 0xFFFFFFFF);
}

// A second header begins another store, or the defaults of this one.
std::u16string_view FirstResponse(std::u16string_view Config) {
  return Config.substr(0, Config.find(u"&GUID="));
}

std::vector<CONFIG_BLOCK> ParseBlocks(std::u16string_view Config) {
  std::vector<CONFIG_BLOCK> Blocks;
  CONFIG_BLOCK Block;
  for (Config = FirstResponse(Config); !Config.empty();) {
    const std::u16string_view Element = Config.substr(0, Config.find(u'&'));
    Config.remove_prefix(std::min(Element.size() + 1, Config.size()));
    const std::u16string_view Digits = Element.substr(Element.find(u'=') + 1);
    if (Element.starts_with(u"OFFSET=")) {
      Block.Offset = ParseExtent(Digits);
    } else if (Element.starts_with(u"WIDTH=")) {
      Block.Width = ParseExtent(Digits);
    } else if (Element.starts_with(u"VALUE=") && Block.Width != 0) {
      Block.Value = ConfigHexToBuffer(Digits);
      Blocks.push_back(std::exchange(Block, {}));
    }
  }
  return Blocks;
}

// Copies what the blocks hold of the store's bytes from `WindowOffset` on.
void CopyBlocks(std::span<const CONFIG_BLOCK> Blocks, MutableByteSpan Window, UINTN WindowOffset) {
  for (const CONFIG_BLOCK& Block : Blocks) {
    const UINTN Start = std::max(Block.Offset, WindowOffset);
    const UINTN End = std::min(Block.Offset + Block.Width, WindowOffset + Window.size());
    if (Start >= End)
      continue;
    // Past what the value holds, the block reads as zeros.
    const UINTN Held = std::clamp(Block.Offset + Block.Value.size(), Start, End);
    const auto Value = ByteSpan(Block.Value).subspan(0, Held - Block.Offset);
    const auto Out =
        std::copy(Value.begin() + (Start - Block.Offset), Value.end(), Window.begin() + (Start - WindowOffset));
    std::fill(Out, Window.begin() + (End - WindowOffset), 0);
  }
}

bool ValidateConfigString(std::u16string_view Config) {
  return Config.starts_with(u"GUID=") && Config.find(u"&NAME=") != kNotFound && Config.find(u"&PATH=") != kNotFound;
}

EFI_STATUS ReadNamedValue(std::u16string_view Config, const CHAR16* Name, MutableByteSpan Value) {
  const std::u16string Key = FormatText(u"&%s=", Name);
  const UINTN Position = Config.find(Key, Config.find(u"&PATH=") + 1);
  if (Position == kNotFound)
    return EFI_NOT_FOUND;
  const std::vector<UINT8> Bytes = ConfigValueToNewBuffer(Config.substr(Position + Key.size()), Value.size());
  std::copy_n(Bytes.begin(), std::min(Bytes.size(), Value.size()), Value.begin());
  return EFI_SUCCESS;
}

EFI_STATUS Extract(const SETUP_VARIABLE_RECORD& Variable, const std::u16string& Request, PoolString& Results) {
  const BROWSING_CONTEXT Context(Variable.HiiHandle);
  const CHAR16* Progress = nullptr;
  CHAR16* Answer = nullptr;
  EFI_STATUS Status = EFI_UNSUPPORTED;
  {
    const DRIVER_CALL_SCOPE Call;
    if (!IsNameValue(Variable))
      Status = gHiiConfigRouting->ExtractConfig(gHiiConfigRouting, Request.c_str(), &Progress, &Answer);
    else if (const auto* Access = GetConfigAccess(Variable.HiiHandle))
      Status = Access->ExtractConfig(Access, Request.c_str(), &Progress, &Answer);
  }
  // What a failing driver leaves in the result is undefined.
  if (!EFI_ERROR(Status))
    Results.reset(Answer);
  return Status;
}

EFI_STATUS Route(EFI_HII_HANDLE HiiHandle, const std::u16string& Configuration) {
  const BROWSING_CONTEXT Context(HiiHandle);
  const CHAR16* Progress = nullptr;
  const DRIVER_CALL_SCOPE Call;
  return gHiiConfigRouting->RouteConfig(gHiiConfigRouting, Configuration.c_str(), &Progress);
}

}  // namespace

EFI_STATUS BuildConfigHeader(const SETUP_VARIABLE_RECORD& Variable, std::u16string& Header) {
  const EFI_DEVICE_PATH_PROTOCOL* Path = GetHandleDevicePath(Variable.HiiHandle);
  if (!Path)
    return EFI_NOT_FOUND;
  Header = FormatConfigHeader(Variable.Guid, Variable.Name, DevicePathBytes(Path));
  return EFI_SUCCESS;
}

std::u16string FormatConfigBlock(ByteSpan Store) {
  return FormatText(u"OFFSET=0&WIDTH=%x&VALUE=", Store.size()) + BufferToConfigHex(Store);
}

EFI_STATUS ParseConfigValue(MutableByteSpan Store, std::u16string_view Config) {
  const std::vector<CONFIG_BLOCK> Blocks = ParseBlocks(Config);
  for (const CONFIG_BLOCK& Block : Blocks) {
    if (Block.Offset + Block.Width > Store.size())
      return EFI_INVALID_PARAMETER;
  }
  CopyBlocks(Blocks, Store, 0);
  return Blocks.empty() ? EFI_NOT_FOUND : EFI_SUCCESS;
}

EFI_STATUS ExtractQuestionStorage(const SETUP_VARIABLE_RECORD& Variable, MutableByteSpan Value, UINTN Offset) {
  if (Value.empty())
    return EFI_NOT_FOUND;
  std::u16string Request;
  if (const EFI_STATUS Status = BuildConfigHeader(Variable, Request); EFI_ERROR(Status))
    return Status;
  if (IsNameValue(Variable))
    Request += FormatText(u"&%s", Variable.Name);
  else
    AppendOffsetWidth(Request, Offset, Value.size());
  PoolString Results;
  if (const EFI_STATUS Status = Extract(Variable, Request, Results); EFI_ERROR(Status))
    return Status;

  const std::u16string_view Config = FirstResponse(TextView(Results.get()));
  if (!ValidateConfigString(Config))
    return EFI_NOT_FOUND;
  std::fill(Value.begin(), Value.end(), 0);
  if (IsNameValue(Variable))
    return ReadNamedValue(Config, Variable.Name, Value);
  // Some drivers answer with the whole store, whatever was asked for.
  const std::vector<CONFIG_BLOCK> Blocks = ParseBlocks(Config);
  CopyBlocks(Blocks, Value, Offset);
  return Blocks.empty() ? EFI_NOT_FOUND : EFI_SUCCESS;
}

EFI_STATUS RouteQuestionStorage(const SETUP_VARIABLE_RECORD& Variable, ByteSpan Data) {
  if (Variable.Guid == kUndiDataGuid && Variable.Name == kUndiDataName)
    return EFI_SUCCESS;
  std::u16string Configuration;
  if (const EFI_STATUS Status = BuildConfigHeader(Variable, Configuration); EFI_ERROR(Status))
    return Status;
  Configuration += IsNameValue(Variable) ? FormatText(u"&%s=%s&", Variable.Name, UnicodeToConfigHex(Data))
                                         : u"&" + FormatConfigBlock(Data);
  return Route(Variable.HiiHandle, Configuration);
}

EFI_STATUS RouteActionConfig(const SETUP_CONTROL_RECORD& Control) {
  const auto* Action = IfrAs<EFI_IFR_ACTION>(Control.Opcode);
  if (!Action || Control.Opcode->OpCode != IfrOp::Action || Action->QuestionConfig == 0)
    return EFI_SUCCESS;
  const std::u16string Configuration = GetHiiText(Control.HiiHandle, Action->QuestionConfig);
  return Configuration.empty() ? EFI_SUCCESS : Route(Control.HiiHandle, Configuration);
}
