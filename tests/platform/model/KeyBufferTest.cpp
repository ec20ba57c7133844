// The keyboard buffer every backend's keys wait in.

#include "platform/model/KeyBuffer.h"

#include <gtest/gtest.h>

namespace almanor {
namespace {

TEST(KeyBuffer, HoldsFifteenKeysInOrderAndLosesTheRest) {
  KeyBuffer buffer;
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(buffer.Add({static_cast<std::uint8_t>('a' + i), 0}), i < 15) << "key " << i;
  EXPECT_EQ(buffer.Size(), KeyBuffer::Capacity);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(buffer.Take(), (KeyPress{static_cast<std::uint8_t>('a' + i), 0}));
  EXPECT_EQ(buffer.Take(), std::nullopt);
  EXPECT_TRUE(buffer.Add({0, 0x3B}));  // room again once the program took its keys
  EXPECT_FALSE(buffer.Empty());
}

}  // namespace
}  // namespace almanor
