#include <gtest/gtest.h>

#include "engine/support/device_paths.h"
#include "engine/support/events.h"
#include "engine/support/numbers.h"
#include "engine/support/pool.h"
#include "engine/support/print.h"
#include "engine/support/strings.h"
#include "engine/support/system_tables.h"
#include "engine/support/timer_tick.h"
#include "engine/support/variables.h"
#include "platform/uefi/timer.h"
#include "tests/host/rig/firmware.h"
#include "tests/host/rig/protocols.h"

namespace {

using namespace std::chrono_literals;

TEST(Print, Conversions) {
  const EFI_GUID Guid = "8A91B1E1-06C7-4ADC-0BEB-1C2CA1729EFF"_guid;
  const std::pair<std::u16string, const char*> Cases[] = {
      {FormatText(u"%04x %X %lx", 0x1A, 0xFFFFFFFF, -1), "001a FFFFFFFF ffffffffffffffff"},
      {FormatText(u"%d %i %ld", -12, 0xFFFFFFFF, INT64_MIN), "-12 -1 -9223372036854775808"},
      {FormatText(u"%05d|%5d|%*d|%2d", -5, -5, 4, 7, 123), "-0005|   -5|   7|123"},
      {FormatText(u"%9s %a %S %c", u"wide", "one", "two", u'z'), "wide one two z"},
      {FormatText(u"%g %G", &Guid, &Guid), "8a91b1e1-06c7-4adc-0beb-1c2ca1729eff 8A91B1E1-06C7-4ADC-0BEB-1C2CA1729EFF"},
      {FormatText(u"%r %r %r", EFI_NOT_FOUND, kErrorBit | 0xAB, 0xC000000000000002),
       "EFI_NOT_FOUND Status Code(AB) EFI_DBE_BOF"},
      {FormatText(u"%p", 0x1234567890AB), "1234567890AB"},
      {FormatText(u"100%% %05q %"), "100% q "},
      // A bad translation must not make a number into a pointer, nor read past the arguments.
      {FormatText(u"[%s] [%s] %d", 42), "[] [] 0"},
  };
  for (const auto& [Printed, Expected] : Cases)
    EXPECT_EQ(rig::ToUtf8(Printed), Expected);
}

TEST(Print, StopsAtTheEndOfTheBuffer) {
  CHAR16 Buffer[4];
  EXPECT_EQ(FormatUnicodeN(Buffer, 4, u"%s%c%08d", u"abcdef", u'x', 1), 3);
  EXPECT_EQ(TextView(Buffer), u"abc");
  EXPECT_EQ(FormatUnicodeN(Buffer, 1, u"abc"), 0);
  EXPECT_EQ(Buffer[0], 0);
  EXPECT_EQ(FormatUnicodeN(nullptr, 4, u"abc"), -1);
}

TEST(Numbers, AreReadUpToTheFirstStranger) {
  EXPECT_EQ(ParseNumber(u"12ab", NUMBER_BASE::Decimal), 12u);
  EXPECT_EQ(ParseNumber(u"12aBg", NUMBER_BASE::Hexadecimal), 0x12ABu);
  EXPECT_EQ(ParseNumber(u"-7", NUMBER_BASE::SignedDecimal), UINT64(-7));
  EXPECT_EQ(ParseNumber(u"7", NUMBER_BASE{8}), 0u);

  const CHAR16* End = nullptr;
  EXPECT_EQ(TextToInt(u" \t-99999999999 left", &End), INT32_MIN);
  EXPECT_EQ(TextView(End), u" left");
  EXPECT_EQ(TextToInt(u"+2147483648"), INT32_MAX);
}

TEST(Pool, AFailedResizeKeepsTheOldBuffer) {
  auto* Buffer = static_cast<UINT8*>(AllocateZeroBootPool(2));
  Buffer[1] = 7;
  rig::LimitPoolAllocations(8);
  EXPECT_EQ(ResizePoolBuffer(Buffer, 2, 9), nullptr);
  Buffer = static_cast<UINT8*>(ResizePoolBuffer(Buffer, 2, 4));
  EXPECT_EQ(rig::Bytes(Buffer, Buffer + 4), (rig::Bytes{0, 7, 0, 0}));
  FreePoolAndClear(&Buffer);
  EXPECT_EQ(FreePoolAndClear(&Buffer), EFI_SUCCESS);
}

TEST(Variables, TextComesBackTerminated) {
  rig::PutVariable(u"Text", EFI_GLOBAL_VARIABLE, rig::Bytes{'h', 'e', 'l', 'l', 'o'}, kStoredBootVariable);
  UINT32 Attributes = 0;
  const PoolBuffer Value = ReadVariableAlloc(u"Text", EFI_GLOBAL_VARIABLE, &Attributes);
  EXPECT_EQ(Value.size(), 5u);
  EXPECT_STREQ(Value.As<char>(), "hello");
  EXPECT_EQ(Attributes, kStoredBootVariable);
  EXPECT_FALSE(ReadVariableAlloc(u"Absent", EFI_GLOBAL_VARIABLE));
}

rig::Bytes BytesOfPath(const DevicePathPtr& Path) {
  const auto* Start = reinterpret_cast<const UINT8*>(Path.get());
  return {Start, Start + DevicePathByteLength(Path.get())};
}

TEST(DevicePaths, AreJoinedWithOneEndNode) {
  EFI_HANDLE Device = rig::DevicePath().Node(PCI_DEVICE_PATH{.Function = 2, .Device = 31}).Install();
  EXPECT_EQ(BytesOfPath(FilePathDevicePath(Device, u"a")),
            (rig::Bytes{1, 1, 6, 0, 2, 31, 4, 4, 8, 0, 'a', 0, 0, 0, 0x7F, 0xFF, 4, 0}));
  EXPECT_EQ(BytesOfPath(AppendDevicePathAlloc(nullptr, nullptr)), (rig::Bytes{0x7F, 0xFF, 4, 0}));
  EXPECT_EQ(BytesOfPath(ParentDevicePath(FilePathDevicePath(Device, u"a").get())),
            rig::DevicePath::Of(Device).WithEnd());
}

TEST(DevicePaths, DamageIsNoticed) {
  const rig::Bytes Damaged[] = {
      {},
      {1, 1, 6, 0, 0, 0},                       // no end
      {1, 1, 0, 0, 0x7F, 0xFF, 4, 0},           // would never advance
      {1, 1, 3, 0, 0x7F, 0xFF, 4, 0},           // shorter than its header
      {1, 1, 0xFF, 0, 0, 0, 0x7F, 0xFF, 4, 0},  // longer than the path
  };
  for (const rig::Bytes& Path : Damaged)
    EXPECT_FALSE(IsValidDevicePath(Path));
  const rig::Bytes StopsEarly = {1, 1, 6, 0, 0, 0, 1, 1, 2, 0};
  EXPECT_EQ(DevicePathByteLength(reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(StopsEarly.data())), 6u);
}

TEST(Events, ATimerSetsItsFlag) {
  volatile bool Expired = false;
  ScopedEvent Timer;
  ASSERT_EQ(
      CreateTimerEvent(Timer.Holder(), TimeoutNotify, const_cast<bool*>(&Expired), TimerRelative, kTimerUnitsPerSecond),
      EFI_SUCCESS);
  rig::RunFor(900ms);
  EXPECT_FALSE(Expired);
  rig::RunFor(200ms);
  EXPECT_TRUE(Expired);
}

UINT64 gTimerPeriod;

EFI_TIMER_ARCH_PROTOCOL gTimer = {
    .SetTimerPeriod = [](EFI_TIMER_ARCH_PROTOCOL*, UINT64 Period) { return gTimerPeriod = Period, EFI_SUCCESS; },
    .GetTimerPeriod = [](EFI_TIMER_ARCH_PROTOCOL*, UINT64* Period) { return *Period = gTimerPeriod, EFI_SUCCESS; },
};

TEST(TimerTick, QuickensForTheSetupAndNotForWhatItStarts) {
  rig::Install(&gTimer);
  // Platform's period, then inside the setup, inside what it starts, and back in the setup.
  const UINT64 Cases[][4] = {
      {100'000, kSetupTimerPeriod, 100'000, kSetupTimerPeriod},
      {kSetupTimerPeriod / 2, kSetupTimerPeriod / 2, kSetupTimerPeriod / 2, kSetupTimerPeriod / 2},
      {0, 0, 0, 0},
  };
  for (const auto& [Platform, InSetup, Started, Back] : Cases) {
    gTimerPeriod = Platform;
    {
      const SETUP_TIMER_SCOPE Setup;
      EXPECT_EQ(gTimerPeriod, InSetup);
      {
        const PLATFORM_TIMER_SCOPE Image;
        EXPECT_EQ(gTimerPeriod, Started);
      }
      { const SETUP_TIMER_SCOPE Again; }
      EXPECT_EQ(gTimerPeriod, Back);
    }
    EXPECT_EQ(gTimerPeriod, Platform);
  }
}

TEST(Hobs, TheWalkMovesPastTheCurrentCapsule) {
  const EFI_HOB_GENERIC_HEADER List[] = {
      {HOB_TYPE::UefiCapsule, 8}, {HOB_TYPE::Handoff, 8}, {HOB_TYPE::UefiCapsule, 8}, {HOB_TYPE::EndOfList, 8}};
  const EFI_HOB_GENERIC_HEADER* Hob = List;
  EXPECT_EQ(GetNextCapsuleHob(&Hob), EFI_SUCCESS);
  EXPECT_EQ(Hob, &List[2]);
  EXPECT_EQ(GetNextCapsuleHob(&Hob), EFI_NOT_FOUND);
}

}  // namespace
