#include <gtest/gtest.h>

#include "platform/win32/tick_count64.h"

namespace orv {
namespace {

// Differences of 32-bit counts stay right across a wrap of the count.
void expectBetween(ULONGLONG count, DWORD before, DWORD after) {
  EXPECT_LE(static_cast<DWORD>(count) - before, after - before)
      << "count " << count << ", GetTickCount from " << before << " to " << after;
}

// The exe's GetTickCount64 goes through the address slot that tick_count64.cpp defines; a call
// through it must reach a working count, not a stray address.
TEST(TickCount64, AgreesWithTheSystemCount) {
  const DWORD before = GetTickCount();
  const ULONGLONG count = GetTickCount64();
  expectBetween(count, before, GetTickCount());
}

ULONGLONG WINAPI countPastSeveralWraps() { return (ULONGLONG{5} << 32) + 7; }

TEST(TickCount64, GivesTheSystemFunctionsCountWhole) {
  EXPECT_EQ(tickCount64(countPastSeveralWraps), (ULONGLONG{5} << 32) + 7);
}

// Wine always has GetTickCount64, so the count of a system without it (XP) is asked for here
// directly: it must keep step with GetTickCount as time passes, and never go back.
TEST(TickCount64, WithoutTheSystemFunctionFollowsGetTickCount) {
  ULONGLONG previous = 0;
  for (int reading = 0; reading < 4; ++reading) {
    SCOPED_TRACE(reading);
    const DWORD before = GetTickCount();
    const ULONGLONG count = tickCount64(nullptr);
    expectBetween(count, before, GetTickCount());
    EXPECT_GE(count, previous);
    previous = count;
    Sleep(40);
  }
}

}  // namespace
}  // namespace orv
