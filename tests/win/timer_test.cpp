// The thread timer as the quiet run uses it: one wake-up per arming, where messages are
// dispatched, measured on the steady count.
#include <gtest/gtest.h>

#include <vector>

#include "message_pump.h"
#include "platform/win32/win32_timer.h"

namespace orv {
namespace {

TEST(Win32Timer, WakesOnceNoSoonerThanAskedWhereMessagesAreDispatched) {
  Win32Timer timer;
  std::vector<uint64_t> wakeUps;
  const uint64_t armedAt = timer.steadyMilliseconds();
  ASSERT_TRUE(timer.arm(200, [&] { wakeUps.push_back(timer.steadyMilliseconds()); }));

  // Nothing happens while the thread dispatches nothing.
  Sleep(300);
  EXPECT_TRUE(wakeUps.empty());
  ASSERT_TRUE(test::pumpMessagesUntil([&] { return !wakeUps.empty(); }));
  // A system timer may wake a tick early, and an emulated machine's count lags by tens of
  // milliseconds; a wake-up long before its time is what this looks for.
  EXPECT_GE(wakeUps[0] - armedAt, 150u);
  test::pumpMessagesFor(500);
  EXPECT_EQ(wakeUps.size(), 1u);
}

TEST(Win32Timer, DisarmedOrReplacedWakeUpNeverComes) {
  Win32Timer timer;
  int first = 0, second = 0;
  timer.arm(50, [&] { ++first; });
  timer.disarm();
  test::pumpMessagesFor(250);
  EXPECT_EQ(first, 0);

  timer.arm(50, [&] { ++first; });
  timer.arm(150, [&] { ++second; });
  test::pumpMessagesFor(400);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// The quiet run arms its next wake-up from inside the one that has just come.
TEST(Win32Timer, WakeUpCanArmTheNext) {
  Win32Timer timer;
  int wakeUps = 0;
  std::function<void()> again = [&] {
    if (++wakeUps < 3) timer.arm(30, again);
  };
  timer.arm(30, again);
  ASSERT_TRUE(test::pumpMessagesUntil([&] { return wakeUps == 3; }));
  test::pumpMessagesFor(200);
  EXPECT_EQ(wakeUps, 3);
}

TEST(Win32Timer, ObjectGoneBeforeItsWakeUpCallsNothing) {
  int wakeUps = 0;
  {
    Win32Timer timer;
    timer.arm(30, [&] { ++wakeUps; });
  }
  test::pumpMessagesFor(200);
  EXPECT_EQ(wakeUps, 0);
}

// The system's own millisecond count, so waits measured on it agree with the system's timers.
// (How far it moves over a sleep is not asked: under emulation it lags by tens of milliseconds.)
TEST(Win32Timer, SteadyCountIsTheSystemsTickCount) {
  Win32Timer timer;
  const DWORD before = GetTickCount();
  const uint64_t count = timer.steadyMilliseconds();
  const DWORD after = GetTickCount();
  // Differences of 32-bit counts stay right across a wrap of the count.
  EXPECT_LE(static_cast<DWORD>(count) - before, after - before);
}

}  // namespace
}  // namespace orv
