// The engine on the demo board's setup data, with the variables that its tests set by hand.
#pragma once

#include <gmock/gmock.h>

#include "board/console/console_control.h"
#include "engine/boot/boot_options.h"
#include "engine/engine_entry.h"
#include "engine/engine_state.h"
#include "platform/byte_writer.h"
#include "platform/protocols/engine_settings.h"
#include "platform/protocols/setup_variable.h"
#include "tests/host/rig/firmware.h"
#include "tests/host/rig/setup_forms.h"

// The length field counts the end node as well, so the path is finished before anything is
// written. The description stands between that length and the path itself, and the optional data
// takes whatever is left after the path.
inline rig::Bytes LoadOption(const rig::DevicePath& Path, UINT32 Attributes = LOAD_OPTION_ACTIVE,
                             const CHAR16* Description = u"Option", ByteSpan OptionalData = {}) {
  const rig::Bytes Nodes = Path.WithEnd();
  return ByteWriter()
      .U32(Attributes)
      .U16(Nodes.size())
      .Utf16String(Description)
      .Bytes(Nodes)
      .Bytes(OptionalData)
      .Take();
}

inline void PutGlobal(const std::u16string& Name, ByteSpan Data) {
  rig::PutVariable(Name, EFI_GLOBAL_VARIABLE, Data);
}

inline void PutBootOrder(const OptionOrder& Order) {
  PutGlobal(u"BootOrder", BytesOfElements(Order));
}

// A hot key in the standard layout.
inline ByteWriter KeyOption(UINT16 BootOption, UINT32 KeyData) {
  // The checksum covers the stored boot option, so that option must be put before its hot key is
  // built. If it is changed afterwards, the key no longer matches it.
  const rig::Bytes Option = rig::VariableData(BootOptionVariableName(BootOption));
  UINT32 Crc = 0;
  gBS->CalculateCrc32(Option.data(), Option.size(), &Crc);
  return ByteWriter().U32(KeyData).U32(Crc).U16(BootOption);
}

// The number of keys sits in the top two bits of the key data, so this value says that one key
// follows.
constexpr UINT32 kOneKey = 1u << 30;

class EngineTest : public testing::Test {
 protected:
  // Both variables and the setup data must be in place before the entry point runs. A failed
  // ASSERT leaves only this function, with mPostScreen still null.
  void StartEngine() {
    rig::PutVariable(ENGINE_SETTINGS::kName, ENGINE_SETTINGS::kGuid, BytesOf(mSettings), kStoredBootVariable);
    rig::PutVariable(kSetupVariableName, kSetupVariableGuid, BytesOf(mSetup));
    rig::AddSetupData();
    ASSERT_EQ(SetupEngineEntry(gImageHandle, gST), EFI_SUCCESS);
    mPostScreen = LocateProtocol<POST_SCREEN_PROTOCOL>();
  }

  void ShowPostScreen() {
    StartEngine();
    board::StartConsoleControl();
  }

  // Tests fill these in before StartEngine, which stores them once; a later change reaches no
  // variable.
  ENGINE_SETTINGS mSettings = {};
  SETUP_VARIABLE mSetup = {};
  POST_SCREEN_PROTOCOL* mPostScreen = nullptr;
};
