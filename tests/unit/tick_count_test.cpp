#include "platform/tick_count.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

constexpr uint64_t kWrap = uint64_t{1} << 32;

struct TickCase {
  const char* name;
  uint64_t latest;
  uint32_t count;
  uint64_t expected;
};

TEST(ExtendTickCount, TableOfCases) {
  const TickCase cases[] = {
      {"first reading is the count", 0, 1234, 1234},
      {"first reading past half the range", 0, 0xF0000000u, 0xF0000000u},
      {"a step forward", 1000, 1500, 1500},
      {"the same reading again", 1500, 1500, 1500},
      {"the count wraps", 0xFFFFFF00u, 0x100, kWrap + 0x100},
      {"a later turn forward", 3 * kWrap + 10, 20, 3 * kWrap + 20},
      {"a later turn wraps", 3 * kWrap + 0xFFFFFFF0u, 5, 4 * kWrap + 5},
      {"an overtaken reading keeps the later value", 1501, 1500, 1501},
      {"overtaken just after a wrap", kWrap + 5, 0xFFFFFFF0u, kWrap + 5},
      {"a step just under half the range", 10, 10 + 0x7FFFFFFFu, 10 + 0x7FFFFFFFu},
  };
  for (const TickCase& c : cases) {
    std::atomic<uint64_t> latest{c.latest};
    EXPECT_EQ(extendTickCount(latest, c.count), c.expected) << c.name;
    EXPECT_EQ(latest.load(), c.expected) << c.name;
  }
}

TEST(ExtendTickCount, FollowsTheCountThroughTwoWraps) {
  std::atomic<uint64_t> latest{0};
  uint64_t expected = 0x40000000u;
  uint32_t count = 0x40000000u;
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(extendTickCount(latest, count), expected) << i;
    count += 0x30000000u;
    expected += 0x30000000u;
  }
  EXPECT_GT(expected, 2 * kWrap);
}

}  // namespace
}  // namespace orv
