#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/win32/win32.h"
#include "platform/win32/win32_clock.h"

namespace orv {
namespace {

DateTime systemLocalTime() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return dateTimeFromCivil({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond});
}

// Waits for the start of a second, so that two readings a moment apart fall into the same one.
void awaitFreshSecond() {
  SYSTEMTIME now;
  do {
    Sleep(10);
    GetLocalTime(&now);
  } while (now.wMilliseconds > 500);
}

TEST(Win32Clock, ReadsTheLocalTimeInWholeSeconds) {
  Win32Clock clock;
  awaitFreshSecond();
  const DateTime read = clock.currentTime();
  EXPECT_EQ(secondsBetween(read, systemLocalTime()), 0);
  const double seconds = read.days * 86400;
  EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
}

// The runner drops the right to set the clock and Wine refuses any real step, so these calls
// cannot change this machine's clock. Asking for the time it already is succeeds (Wine takes a
// step of under a second as done), which shows the date-time reached the system intact; a real
// step is refused, and the refusal is the result.
TEST(Win32Clock, SettingReportsWhatTheSystemDid) {
  Win32Clock clock;
  awaitFreshSecond();
  EXPECT_TRUE(clock.setCurrentTime(clock.currentTime()));
  EXPECT_FALSE(clock.setCurrentTime(addSeconds(clock.currentTime(), 3600)));
  EXPECT_FALSE(clock.setCurrentTime(addSeconds(clock.currentTime(), -86400 * 31)));
}

}  // namespace
}  // namespace orv
