#include "board/boot_manager/boot_mode.h"

#include "board/loader/loader.h"
#include "engine/support/system_tables.h"
#include "engine/support/variables.h"
#include "gsetup/session/hand_off.h"
#include "platform/byte_writer.h"
#include "platform/file.h"
#include "platform/protocols/boot_flow.h"
#include "platform/protocols/setup_variable.h"

namespace board {
namespace {

constexpr const CHAR16* kRequestName = u"NextBootMode";
constexpr const CHAR16* kCapsulePath = u"\\EFI\\UpdateCapsule\\UPDATE.CAP";
constexpr UINTN kBootModeOffset = 12;  // in the first hand-off block

PoolBuffer ReadCapsule() {
  for (EFI_HANDLE Volume : HandleList(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    FileHandle Root, File;
    if (EFI_ERROR(Root.OpenVolume(Volume)) || EFI_ERROR(File.Open(Root, kCapsulePath)))
      continue;
    const PoolBuffer Info = File.Info(EFI_FILE_INFO::kGuid);
    PoolBuffer Capsule(Info ? Info.As<EFI_FILE_INFO>()->FileSize : 0);
    if (UINTN Size = Capsule.size(); Size > 0 && !EFI_ERROR(File->Read(File.Get(), &Size, Capsule.data())))
      return Capsule;
  }
  return {};
}

// The list in force cannot grow, so a copy takes its place.
void PublishHandOff(BOOT_MODE Mode, PoolBuffer Capsule) {
  const auto* Hob = static_cast<const EFI_HOB_GENERIC_HEADER*>(FindConfigurationTable(kHobListGuid));
  ByteWriter Blocks;
  while (Hob->HobType != HOB_TYPE::EndOfList) {
    const ByteSpan Block(reinterpret_cast<const UINT8*>(Hob), Hob->HobLength);
    Blocks.Bytes(Block);
    Hob = reinterpret_cast<const EFI_HOB_GENERIC_HEADER*>(Block.data() + Block.size());
  }
  if (const UINT64 Size = Capsule.size())
    Blocks.Write(EFI_HOB_UEFI_CAPSULE{
        {HOB_TYPE::UefiCapsule, sizeof(EFI_HOB_UEFI_CAPSULE)}, reinterpret_cast<UINTN>(Capsule.release()), Size});
  PoolBuffer List = PoolBuffer::CopyOf(Blocks.Write(*Hob).Span());
  if (!List)
    return;
  std::memcpy(List.data() + kBootModeOffset, &Mode, sizeof(Mode));
  gBS->InstallConfigurationTable(&kHobListGuid, List.release());
}

// The recovery copy runs because an update was cut short, and the utility offers to flash again.
bool RecoveryCopyRuns() {
  return !HandleList(kRecoveryCopyRunning).empty();
}

}  // namespace

void PresentBootMode() {
  auto Mode = BOOT_MODE{ReadVariable<UINT8>(kRequestName, kSetupVariableGuid).value_or(0)};
  if (RecoveryCopyRuns())
    Mode = BOOT_MODE::Recovery;
  if (Mode != BOOT_MODE::FlashUpdate && Mode != BOOT_MODE::Recovery)
    return;
  DeleteVariable(kRequestName, kSetupVariableGuid);
  PublishHandOff(Mode, Mode == BOOT_MODE::FlashUpdate ? ReadCapsule() : PoolBuffer());
  // The flows named after the two modes look for pages of their own, which this board does not have.
  WriteVariable(kBootFlowName, kBootFlowGuid, kVolatileBootVariable, BOOT_FLOW::UpdateUtility);
}

}  // namespace board
