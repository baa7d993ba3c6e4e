/*
 * Pins down conversion between civil time and DateTime, whose day count is 0 at 1899-12-30
 * midnight and carries the time of day as a fraction. It also covers whole-second arithmetic,
 * parsing of six hyphen-separated fields, and formatting with Chinese labels. One table of civil
 * times and day counts is run both ways, so dateTimeFromCivil and civilFromDateTime are held to
 * the same numbers. Further tests show that converting back and secondsBetween round to the
 * nearest second, that addSeconds crosses epochs, leap days and year ends, and which texts
 * textToDateTime refuses.
 */
#include "platform/date_time.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace orv {
namespace {

// CivilTime has no comparison of its own; a tuple compares field by field and prints readably.
std::tuple<int, int, int, int, int, int> fields(const CivilTime& c) {
  // Year first down to second, so two equal tuples mean two equal civil times.
  return {c.year, c.month, c.day, c.hour, c.minute, c.second};
}

std::string shown(const CivilTime& c) { return ::testing::PrintToString(fields(c)); }

// The seconds tests count from here; as a DateTime it is 2.0, two days after the 1899-12-30
// origin.
constexpr CivilTime kNtpEpoch{1900, 1, 1, 0, 0, 0};

// One row, checked in both directions: civil time to days, and days back to civil time.
struct OleCase {
  CivilTime civil;
  double days;
};

// Days below zero keep the time of day as a positive fraction after the minus sign.
const OleCase kOleCases[] = {
    {{1899, 12, 30, 0, 0, 0}, 0.0},
    {{1899, 12, 30, 6, 0, 0}, 0.25},
    {{1899, 12, 29, 0, 0, 0}, -1.0},
    {{1899, 12, 29, 6, 0, 0}, -1.25},
    {{1899, 12, 29, 18, 0, 0}, -1.75},
    {{1800, 1, 1, 18, 0, 0}, -36522.75},
    {{1900, 1, 1, 0, 0, 0}, 2.0},
    {{1900, 3, 1, 0, 0, 0}, 61.0},
    {{2000, 1, 1, 0, 0, 0}, 36526.0},
    {{2024, 2, 29, 12, 0, 0}, 45351.5},
    {{100, 1, 1, 0, 0, 0}, -657434.0},
};

// Worked row: 1900-01-01 is day 2. Add 31 days for January and 28 for February, since 1900 has no
// leap day, and 1900-03-01 comes out as 61.
TEST(OleDate, CivilTimeToDays) {
  for (const auto& c : kOleCases) EXPECT_DOUBLE_EQ(dateTimeFromCivil(c.civil).days, c.days) << shown(c.civil);
}

// For -1.75 the integer part -1 picks 1899-12-29 and the .75 after the minus sign is 18 hours, not
// the floor -2 plus a quarter day.
TEST(OleDate, DaysToCivilTime) {
  for (const auto& c : kOleCases) EXPECT_EQ(fields(civilFromDateTime(DateTime{c.days})), fields(c.civil)) << c.days;
}

// 1e-9 days is about 86 microseconds, and from either side it must snap to the whole second;
// 45351.4999999999 is only 1e-10 days short of noon.
TEST(OleDate, FloatingNoiseRoundsToTheNearestSecond) {
  EXPECT_EQ(fields(civilFromDateTime(DateTime{2.0 + 1e-9})), fields(kNtpEpoch));
  EXPECT_EQ(fields(civilFromDateTime(DateTime{2.0 - 1e-9})), fields(kNtpEpoch));
  EXPECT_EQ(fields(civilFromDateTime(DateTime{45351.4999999999})), fields({2024, 2, 29, 12, 0, 0}));
  // Below zero the noise lies past the .25 fraction, yet it still rounds to 06:00:00 rather than
  // tipping one second back.
  EXPECT_EQ(fields(civilFromDateTime(DateTime{-1.2500000001})), fields({1899, 12, 29, 6, 0, 0}));
}

// From 1899-12-28 (day -2) three days reach day 1, crossing day 0 where the sign of the fraction
// flips; a stride of 7, coprime to 60, lands on every second-of-minute value.
TEST(OleDate, EverySecondAroundTheOleEpochSurvivesTheRoundTrip) {
  const DateTime origin = dateTimeFromCivil({1899, 12, 28, 0, 0, 0});
  for (int64_t n = 0; n < 3 * 86400; n += 7) {
    const DateTime later = addSeconds(origin, n);
    // addSeconds and secondsBetween must be exact inverses at every sample; ASSERT stops at the
    // first sample that fails.
    ASSERT_EQ(secondsBetween(later, origin), n);
    // Civil time and back must lose no second, even where the fraction is negative.
    ASSERT_EQ(secondsBetween(dateTimeFromCivil(civilFromDateTime(later)), later), 0) << n;
  }
}

struct AddCase {
  const char* name;
  CivilTime from;
  int64_t seconds;
  CivilTime expected;
};

// Each row goes civil time to DateTime, adds seconds, then goes back. 1900 divides by 100 but not
// 400, so it has no Feb 29. 2000 divides by 400, so it has one. 2023 has 365 days, so 365 days
// back from 2024-01-01 is exactly 2023-01-01.
TEST(AddSeconds, TableOfCases) {
  const AddCase cases[] = {
      {"zero", {2024, 5, 6, 7, 8, 9}, 0, {2024, 5, 6, 7, 8, 9}},
      {"back over the ntp epoch", kNtpEpoch, -1, {1899, 12, 31, 23, 59, 59}},
      {"back over the ole epoch", {1899, 12, 30, 0, 0, 10}, -20, {1899, 12, 29, 23, 59, 50}},
      {"forward over the ole epoch", {1899, 12, 29, 23, 59, 50}, 20, {1899, 12, 30, 0, 0, 10}},
      {"into a leap day", {2024, 2, 28, 23, 59, 59}, 1, {2024, 2, 29, 0, 0, 0}},
      {"no leap day in 1900", {1900, 2, 28, 23, 59, 59}, 1, {1900, 3, 1, 0, 0, 0}},
      {"leap day in 2000", {2000, 2, 28, 23, 59, 59}, 1, {2000, 2, 29, 0, 0, 0}},
      {"over a year end", {2023, 12, 31, 23, 59, 30}, 45, {2024, 1, 1, 0, 0, 15}},
      {"a large clock offset", {2024, 1, 1, 0, 0, 0}, -3600 * 24 * 365, {2023, 1, 1, 0, 0, 0}},
      {"time zone correction", {2024, 1, 1, 8, 0, 0}, -28800, {2024, 1, 1, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fields(civilFromDateTime(addSeconds(dateTimeFromCivil(c.from), c.seconds))), fields(c.expected)) << c.name;
  }
}

struct BetweenCase {
  const char* name;
  CivilTime a;
  CivilTime b;
  int64_t expected;
};

// The result is a minus b. 3913056000 is 45290 days: 124 years of 365 days plus 30 leap days from
// 1904 to 2020. 4294967296 is 2^32, beyond any 32-bit count.
TEST(SecondsBetween, TableOfCases) {
  const BetweenCase cases[] = {
      {"same moment", kNtpEpoch, kNtpEpoch, 0},
      {"ntp seconds of 2024", {2024, 1, 1, 0, 0, 0}, kNtpEpoch, 3913056000},
      {"ntp seconds past 2036", {2036, 2, 7, 6, 28, 16}, kNtpEpoch, 4294967296},
      {"earlier gives negative", kNtpEpoch, {2024, 1, 1, 0, 0, 0}, -3913056000},
      {"across the ole epoch", {1899, 12, 29, 6, 0, 0}, {1899, 12, 30, 6, 0, 0}, -86400},
      {"one second", {2024, 1, 1, 0, 0, 1}, {2024, 1, 1, 0, 0, 0}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(secondsBetween(dateTimeFromCivil(c.a), dateTimeFromCivil(c.b)), c.expected) << c.name;
  }
}

// 1.0/86400 is one second in days. With 1e-10 days taken off it still rounds to 1, and 1e-9 days
// extra still rounds to 0.
TEST(SecondsBetween, AbsorbsFloatingError) {
  EXPECT_EQ(secondsBetween(DateTime{45351.5 + 1e-9}, DateTime{45351.5}), 0);
  EXPECT_EQ(secondsBetween(DateTime{45351.5 + 1.0 / 86400 - 1e-10}, DateTime{45351.5}), 1);
}

// Local midnight of the epoch must give exactly 2.0, checked with EXPECT_EQ rather than a
// tolerance.
TEST(TextToDateTime, ParsesTheNtpEpochAsTwoDays) {
  const auto epoch = textToDateTime("1900-01-01-0-0-0");
  ASSERT_TRUE(epoch.has_value());
  EXPECT_EQ(epoch->days, 2.0);
}

struct ParseCase {
  Text text;
  std::optional<CivilTime> expected;
};

// Accepted texts are read back through civilFromDateTime; rejected ones only need nullopt. Leading
// zeros are allowed. Rejected are a missing, extra or empty field, a day not in its month (2023
// has no Feb 29, April no 31st), hour 24, minute or second 60, signs, blanks, non-digits and an
// eleven-digit year.
TEST(TextToDateTime, TableOfCases) {
  const ParseCase cases[] = {
      {"2024-2-29-23-59-59", CivilTime{2024, 2, 29, 23, 59, 59}},
      {"0001999-012-031-007-008-009", CivilTime{1999, 12, 31, 7, 8, 9}},
      {"1899-12-29-6-0-0", CivilTime{1899, 12, 29, 6, 0, 0}},
      {"", std::nullopt},
      {"1900-01-01", std::nullopt},
      {"1900-01-01-0-0", std::nullopt},
      {"1900-01-01-0-0-0-", std::nullopt},
      {"1900-01-01-0-0-0-0", std::nullopt},
      {"1900--01-0-0-0", std::nullopt},
      {"1900-13-01-0-0-0", std::nullopt},
      {"1900-0-01-0-0-0", std::nullopt},
      {"1900-01-00-0-0-0", std::nullopt},
      {"2023-02-29-0-0-0", std::nullopt},
      {"1900-04-31-0-0-0", std::nullopt},
      {"1900-01-01-24-0-0", std::nullopt},
      {"1900-01-01-0-60-0", std::nullopt},
      {"1900-01-01-0-0-60", std::nullopt},
      {"x900-01-01-0-0-0", std::nullopt},
      {"1900-01-01-0-0-+1", std::nullopt},
      {"1900-01-01-0-0-0 ", std::nullopt},
      {"99999999999-01-01-0-0-0", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = textToDateTime(c.text);
    // ASSERT stops at the first row whose acceptance differs, before *c.expected could be read
    // from an empty optional.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(fields(civilFromDateTime(*parsed)), fields(*c.expected)) << c.text;
    }
  }
}

struct FormatCase {
  CivilTime civil;
  Text expected;
};

// After the date, hour, minute and second are written only up to the last one that is non-zero.
// Zeros before it are kept, so 00:00:01 gives 0时0分1秒 and midnight gives the bare date.
TEST(DateTimeToText, ShowsTheTimeDownToItsLastNonZeroField) {
  const FormatCase cases[] = {
      {{1900, 1, 1, 0, 0, 0}, "1900年1月1日"},
      {{2024, 3, 5, 7, 0, 0}, "2024年3月5日7时"},
      {{2024, 3, 5, 7, 5, 0}, "2024年3月5日7时5分"},
      {{2024, 3, 5, 0, 5, 0}, "2024年3月5日0时5分"},
      {{2024, 3, 5, 0, 0, 1}, "2024年3月5日0时0分1秒"},
      {{2024, 3, 5, 12, 0, 5}, "2024年3月5日12时0分5秒"},
      {{2024, 12, 31, 23, 59, 59}, "2024年12月31日23时59分59秒"},
  };
  for (const auto& c : cases) EXPECT_EQ(dateTimeToText(dateTimeFromCivil(c.civil)), c.expected) << shown(c.civil);
}

}  // namespace
}  // namespace orv
