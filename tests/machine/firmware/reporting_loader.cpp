// Stands for an operating system's loader, and logs what it was handed. With the optional data "return" it returns.
#include <string_view>

#include "board/debug_log/debug_log.h"
#include "engine/support/device_paths.h"
#include "engine/support/system_tables.h"
#include "engine/support/variables.h"
#include "platform/byte_reader.h"
#include "platform/hardware.h"
#include "platform/libc/image_entry.h"
#include "platform/protocols/board_post.h"
#include "platform/uefi/images.h"
#include "tests/machine/firmware/probe.h"

namespace {

constexpr EFI_GUID kAcpiTableGuid = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;

template <typename T>
T ReadMemory(UINT64 Address) {
  return ByteReader(reinterpret_cast<const void*>(Address), sizeof(T)).Read<T>();
}

// 0 when the extended system description table lists none.
UINT64 FindBootGraphicsTable() {
  constexpr UINT64 kXsdtPointerOffset = 24, kLengthOffset = 4, kHeaderSize = 36;
  const auto Root = reinterpret_cast<UINT64>(FindConfigurationTable(kAcpiTableGuid));
  const auto Xsdt = ReadMemory<UINT64>(Root + kXsdtPointerOffset);
  for (UINT64 Entry = kHeaderSize; Entry < ReadMemory<UINT32>(Xsdt + kLengthOffset); Entry += sizeof(UINT64)) {
    const auto Table = ReadMemory<UINT64>(Xsdt + Entry);
    if (std::string_view(reinterpret_cast<const char*>(Table), 4) == "BGRT")
      return Table;
  }
  return 0;
}

}  // namespace

EFI_STATUS ImageMain() {
  const UINT64 Entered = ReadTimeStampCounter();
  board::Log(u"stamp: loader entered at %ld us", rig::TicksToMicroseconds(Entered));
  const auto* Image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle);
  const std::string Data(static_cast<const char*>(Image->LoadOptions), Image->LoadOptionsSize);
  const PoolString Device(LocateProtocol<EFI_DEVICE_PATH_TO_TEXT_PROTOCOL>()->ConvertDevicePathToText(
      DevicePathOfHandle(Image->DeviceHandle), false, false));
  if (ReadVariable<UINT32>(kBootMenuCalledName, kBootStateGuid) == kBootMenuCalledMark)
    board::Log(u"menu: the loader sees the boot menu's mark");
  board::Log(u"loader: option=%04X data=%a bgrt=%lx device=%s",
             ReadVariable<UINT16>(u"BootCurrent", EFI_GLOBAL_VARIABLE).value_or(0xFFFF), Data, FindBootGraphicsTable(),
             Device);
  if (Data != "return")
    HaltProcessor();
  return EFI_SUCCESS;
}
