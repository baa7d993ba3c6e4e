/*
 * Checks that four bytes are read as an unsigned big-endian count. Also checks that the current
 * NTP second is taken from a local clock read as UTC+8, counting on past 2^32 without wrapping.
 */
#include "app/ntp_time.h"

#include <gtest/gtest.h>

#include <array>

#include "sync_fixture.h"

namespace orv {
namespace {

TEST(BigEndianSeconds, TableOfCases) {
  struct Case {
    std::array<uint8_t, 4> bytes;
    int64_t seconds;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, 0},
      {{0, 0, 1, 0}, 256},
      {{0, 0, 0, 1}, 1},
      {{0x12, 0x34, 0x56, 0x78}, 0x12345678},
      {{128, 0, 0, 0}, 2147483648},  // never negative
      {{255, 255, 255, 255}, 4294967295},
  };
  // A leading 0x80 byte must give 2147483648, so the bytes are not taken as a signed 32-bit value.
  for (const auto& c : cases) EXPECT_EQ(bigEndianSeconds(c.bytes), c.seconds);
}

TEST(NtpSecondsNow, LocalTimeIsTakenAsUtcPlusEight) {
  struct Case {
    const char* name;
    DateTime local;
    NtpSeconds seconds;
  };
  // Local time is UTC plus eight hours, so local midnight of the epoch is -28800, and local
  // 14:28:16 on 2036-02-07 is 06:28:16 UTC, 2^32 seconds on.
  const Case cases[] = {
      {"the NTP epoch, in UTC+8", localTime(1900, 1, 1, 8, 0, 0), 0},
      {"local midnight of the epoch", localTime(1900, 1, 1, 0, 0, 0), -28800},
      {"2000-01-01 00:00:00 UTC", localTime(2000, 1, 1, 8, 0, 0), 3155673600},
      {"last second of era 0", localTime(2036, 2, 7, 14, 28, 15), 4294967295},
      {"first second after it keeps counting", localTime(2036, 2, 7, 14, 28, 16), 4294967296},
  };
  const DateTime epoch = textToDateTime("1900-01-01-0-0-0").value();
  for (const auto& c : cases) {
    FakeClock clock(c.local);
    EXPECT_EQ(ntpSecondsNow(clock, epoch), c.seconds) << c.name;
  }
}

}  // namespace
}  // namespace orv
