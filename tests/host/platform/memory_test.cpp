#include "platform/memory.h"

#include <gmock/gmock.h>

#include "tests/host/rig/firmware.h"

using testing::Each;
using testing::ElementsAre;

TEST(PoolBuffer, ResizeKeepsTheContentsAlsoWhenItFails) {
  const UINT8 Content[] = {1, 2};
  PoolBuffer Buffer = PoolBuffer::CopyOf(Content);
  ASSERT_TRUE(Buffer.Resize(3));
  rig::LimitPoolAllocations(3);
  EXPECT_FALSE(Buffer.Resize(4));
  EXPECT_THAT(rig::Bytes(Buffer.begin(), Buffer.end()), ElementsAre(1, 2, 0));
}

TEST(PoolPtr, RefusesACountWhoseSizeWraps) {
  EXPECT_FALSE(PoolPtr<UINT64>::Allocate((UINTN{1} << 61) + 1));
}

TEST(SecretBuffer, IsWipedBeforeItIsFreed) {
  static constexpr UINT8 kSecret[] = {'a', 'b', 'c'};
  static const auto RealFreePool = gBS->FreePool;
  static int Freed;
  gBS->FreePool = [](void* Memory) {
    EXPECT_THAT(rig::Bytes(static_cast<UINT8*>(Memory), static_cast<UINT8*>(Memory) + sizeof(kSecret)), Each(0));
    ++Freed;
    return RealFreePool(Memory);
  };
  {
    SecretBuffer Secret = SecretBuffer::CopyOf(kSecret);
    Secret = SecretBuffer::CopyOf(kSecret);
  }
  gBS->FreePool = RealFreePool;
  EXPECT_EQ(Freed, 2);
}
