#include <gtest/gtest.h>

#include <set>

#include "platform/win32/win32_random.h"

namespace orv {
namespace {

TEST(Win32Random, EveryBitVariesAndNoValueRepeats) {
  Win32Random random;
  uint64_t anyOnes = 0, allOnes = ~uint64_t{0};
  std::set<uint64_t> seen;
  for (int i = 0; i < 64; ++i) {
    const uint64_t value = random.next64();
    anyOnes |= value;
    allOnes &= value;
    seen.insert(value);
  }
  // Each of these fails by chance with a probability near 2^-58 or less.
  EXPECT_EQ(anyOnes, ~uint64_t{0});
  EXPECT_EQ(allOnes, 0u);
  EXPECT_EQ(seen.size(), 64u);
}

}  // namespace
}  // namespace orv
