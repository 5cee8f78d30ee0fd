/*
 * Reads memory timings, drive strengths, terminations and regulator voltages from the running
 * hardware, by the prompt id of the question they stand beside. A caller learns from IsDramReadout
 * which columns a prompt has and gets each text from FormatDramReadout. MemoryController takes the
 * generation from the board status and hides how registers are reached: through a channel selector
 * on generation 1, through an index and data pair on 2 and 3. Selector and index are state in the
 * hardware, so they are written right before the access that depends on them.
 */
#include "gsetup/readouts/dram_readouts.h"

#include <span>

#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "gsetup/readouts/board_readouts.h"
#include "gsetup/readouts/pci_config.h"
#include "platform/protocols/board_information.h"
#include "platform/uefi/services.h"
#include "string_ids.h"

namespace {

// The low bit of the first four is the channel, which FormatDramReadout relies on. IsDramReadout
// answers with the last column, so ChannelB says that columns 0 and 1 exist.
enum READOUT_TYPE : UINT8 { ChannelA, ChannelB, RateOfChannelA, RateOfChannelB, Blank, Voltage = 255 };

// The board's questions, by the ids of their prompts.
enum PROMPT : UINT16 {
  CoreVoltage = 1810,
  SocVoltage = 1836,
  MemoryVoltage = 1909,
  CasLatency = 1977,
  RasToCasRead = 1978,
  RasToCasWrite = 1979,
  RasPrecharge = 1980,
  CommandRate = 2023,
  // FormatField goes by the order of these ids: 2025 to 2028 are drive strengths, 2029 to 2031
  // terminations.
  FirstDriveStrength = 2025,
  FirstTermination = 2029,
  LastTermination = 2031,
};

// A value is the register's bits under the mask, which need not be next to each other.
struct DRAM_FIELD {
  UINT16 Prompt;
  UINT32 Register;
  UINT32 Mask;
  bool Indexed = false;
};

// The first generation of controllers is a PCI function that shows one channel at a time.
constexpr PCI_FUNCTION kAddressMap = {0, 24, 1};
constexpr PCI_FUNCTION kController = {0, 24, 2};
constexpr UINT32 kChannelSelect = 0x10C;
constexpr UINT32 kChannelSelectBits = 0x7;
constexpr UINT32 kConfiguration = 0x94;
constexpr UINT32 kChannelDisabled = 1U << 14;
constexpr UINT32 kIndex = 0x98;
constexpr UINT32 kData = 0x9C;
constexpr UINT32 kAccessDone = 1U << 31;
constexpr int kMostPolls = 1000;

constexpr DRAM_FIELD kFirstGenerationFields[] = {
    {CasLatency, 0x200, 0x1F},
    {RasToCasRead, 0x200, 0x1F00},
    {RasToCasWrite, 0x200, 0x1F00},
    {RasPrecharge, 0x200, 0x1F0000},
    {CommandRate, kConfiguration, 0x100000},
    {FirstDriveStrength, 0x3041, 0x3F, true},
    {FirstTermination, 0x209041, 0x7F, true},
};

// The later ones have a block for each channel on the system management network.
constexpr PCI_FUNCTION kRootComplex = {0, 0, 0};
constexpr UINT32 kNetworkIndex = 0xB8;
constexpr UINT32 kNetworkData = 0xBC;
constexpr UINT32 kChannelBlocks[] = {0x50000, 0x150000};
constexpr UINT32 kChannelClock = 0x200;

constexpr DRAM_FIELD kSecondGenerationFields[] = {
    {CasLatency, 0x204, 0x3F},
    {RasToCasRead, 0x204, 0x3F0000},
    {RasToCasWrite, 0x204, 0x3F000000},
    {RasPrecharge, 0x208, 0x3F0000},
};

struct VOLTAGE_ROW {
  UINT16 Prompt;
  EFI_GUID Regulator;
};

constexpr VOLTAGE_ROW kVoltages[] = {
    {CoreVoltage, VOLTAGE_PROTOCOL::kCoreGuid},
    {SocVoltage, VOLTAGE_PROTOCOL::kSocGuid},
    {MemoryVoltage, VOLTAGE_PROTOCOL::kMemoryGuid},
};

struct RESISTANCE {
  UINT8 Code;
  const CHAR16* Ohms;
};

constexpr RESISTANCE kDriveStrengths[] = {{1, u"  120"},  {3, u"   60"},  {7, u"   40"},
                                          {15, u"   30"}, {31, u"   24"}, {63, u"   20"}};
constexpr RESISTANCE kTerminations[] = {
    {1, u"  480"},   {4, u"  240"},   {5, u"  160"},   {12, u"  120"},  {13, u"   96"},  {15, u"   80"},
    {21, u"   68"},  {48, u"   60"},  {49, u" 53.3"},  {52, u"   48"},  {53, u" 43.6"},  {112, u"   40"},
    {113, u" 36.9"}, {116, u" 34.3"}, {117, u"   32"}, {124, u"   30"}, {125, u" 28.2"}, {127, u" 26.7"}};

// Packs the masked bits together from the top down. Value 0x0B00 under mask 0x1F00 gives 11, and
// value 0x4 under mask 0x5 gives binary 10, since the gap between the bits is closed.
UINT32 GatherBits(UINT32 Value, UINT32 Mask) {
  UINT32 Gathered = 0;
  for (UINT32 Bit = 1U << 31; Bit != 0; Bit >>= 1) {
    if (Mask & Bit)
      Gathered = Gathered << 1 | ((Value & Bit) != 0);
  }
  return Gathered;
}

class MemoryController {
 public:
  const DRAM_FIELD* FindField(UINT16 Prompt) const {
    for (const DRAM_FIELD& Field : Fields()) {
      if (Field.Prompt == Prompt)
        return &Field;
    }
    return nullptr;
  }

  bool IsEnabled(UINT8 Channel) const {
    if (mGeneration == 1)
      return (ReadDramRegister(Channel, kConfiguration) & kChannelDisabled) == 0;
    const UINT32 Clock = ReadDramRegister(Channel, kChannelClock);
    // A clock of 0 and the all-ones answer of an absent device both count as a channel that is not
    // at work.
    return Clock != 0 && Clock != kNoPciAnswer;
  }

  // Nothing when the controller does not answer in time.
  std::optional<UINT32> Read(UINT8 Channel, const DRAM_FIELD& Field) const {
    if (!Field.Indexed)
      return GatherBits(ReadDramRegister(Channel, Field.Register), Field.Mask);
    // The order matters: select the channel, write the index, wait for the done bit, then read.
    // Data read earlier need not belong to this register.
    SelectChannel(Channel);
    kController.Write32(kIndex, Field.Register);
    // The bound keeps a controller that does not finish from hanging the screen.
    for (int Poll = 0; Poll < kMostPolls; ++Poll) {
      if (kController.Read32(kIndex) & kAccessDone)
        return GatherBits(kController.Read32(kData), Field.Mask);
    }
    return std::nullopt;
  }

 private:
  std::span<const DRAM_FIELD> Fields() const {
    if (mGeneration == 1)
      return kFirstGenerationFields;
    if (mGeneration == 2 || mGeneration == 3)
      return kSecondGenerationFields;
    // An unknown generation, 0 included, has no fields, so FindField gives null and
    // FormatDramReadout stops before it touches a register.
    return {};
  }

  static void SelectChannel(UINT8 Channel) {
    // The register's other bits are kept. The channel stays selected afterwards, so a later access
    // has to select its own.
    kAddressMap.Write32(kChannelSelect, (kAddressMap.Read32(kChannelSelect) & ~kChannelSelectBits) | Channel);
  }

  UINT32 ReadDramRegister(UINT8 Channel, UINT32 Register) const {
    if (mGeneration == 1) {
      SelectChannel(Channel);
      return kController.Read32(Register);
    }
    // The third generation has its channels the other way round.
    kRootComplex.Write32(kNetworkIndex, kChannelBlocks[Channel ^ (mGeneration == 3)] + Register);
    // The data register shows what the index names, so the index is written first. For channel 0,
    // register 0x204 is read at 0x50204 on generation 2 and at 0x150204 on generation 3.
    return kRootComplex.Read32(kNetworkData);
  }

  // Read once and constant, so the table of fields and the way to the registers agree for the life
  // of the object.
  const UINT8 mGeneration = ReadBoardStatusByte().Generation;
};

std::u16string FormatField(UINT16 Prompt, UINT32 Value) {
  if (Prompt < FirstDriveStrength || Prompt > LastTermination)
    return FormatText(u"%5d", Value);
  using Table = std::span<const RESISTANCE>;
  // The register holds a code, not ohms. Code 7 is 40 ohms as a drive strength, but is not listed
  // among the terminations and shows as 0 there.
  for (const RESISTANCE& Resistance : Prompt < FirstTermination ? Table(kDriveStrengths) : Table(kTerminations)) {
    if (Resistance.Code == Value)
      return Resistance.Ohms;
  }
  return u"    0";
}

const VOLTAGE_ROW* FindVoltage(UINT16 Prompt) {
  for (const VOLTAGE_ROW& Row : kVoltages) {
    if (Row.Prompt == Prompt)
      return &Row;
  }
  return nullptr;
}

std::u16string FormatRegulator(const VOLTAGE_ROW* Row) {
  // A prompt without a row and a regulator that is not there both end as "0.000V".
  const auto* Regulator = Row ? LocateProtocol<VOLTAGE_PROTOCOL>(Row->Regulator) : nullptr;
  const UINTN Millivolts = Regulator ? Regulator->ReadMillivolts() : 0;
  return FormatText(u"%d.%03dV", Millivolts / 1000, Millivolts % 1000);
}

}  // namespace

std::optional<UINT8> IsDramReadout(UINT16 PromptId) {
  // Asks whether this generation has the field, not whether a channel works; FormatDramReadout
  // settles that for each column.
  if (MemoryController().FindField(PromptId))
    return ChannelB;
  if (FindVoltage(PromptId))
    return Voltage;
  return std::nullopt;
}

std::u16string FormatDramReadout(UINT16 PromptId, UINT8 Type) {
  // Voltages are answered before a controller object exists, so they do not depend on the
  // generation.
  if (Type == Voltage)
    return FormatRegulator(FindVoltage(PromptId));
  if (Type == Blank)
    return u"  0";

  const MemoryController Controller;
  const DRAM_FIELD* Field = Controller.FindField(PromptId);
  // Types 5 to 254 stand for no column and give an empty text.
  if (!Field || Type > Blank)
    return {};
  const UINT8 Channel = Type % 2;
  if (!Controller.IsEnabled(Channel))
    return Controller.IsEnabled(Channel ^ 1) ? u"" : GetHiiText(STR_NOT_AVAILABLE);
  // The rate columns read no timing: for a channel at work they show 1 for the command rate and 0
  // for the other fields.
  if (Type >= RateOfChannelA)
    return FormatText(u"%5d", PromptId == CommandRate);
  const std::optional<UINT32> Value = Controller.Read(Channel, *Field);
  return Value ? FormatField(PromptId, *Value) : GetHiiText(STR_NOT_AVAILABLE);
}
