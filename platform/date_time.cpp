#include "date_time.h"

#include <cmath>
#include <string>

namespace orv {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's days_from_civil).
int64_t daysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = floorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, CivilTime& civil) {
  z += 719468;
  const int64_t era = floorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  civil.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  civil.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  civil.year = static_cast<int>(yoe + era * 400 + (civil.month <= 2));
}

const int64_t kOleEpochDays = daysFromCivil(1899, 12, 30);

// OLE dates below zero keep the time of day as a positive fraction after the minus sign:
// -1.25 is one day back, then 6 hours forward. Whole seconds counted linearly from the OLE
// epoch make every calendar step a plain addition.
int64_t linearSeconds(DateTime dateTime) {
  const double days = dateTime.days;
  if (days >= 0) return std::llround(days * kSecondsPerDay);
  const double wholeDays = std::trunc(days);
  return static_cast<int64_t>(wholeDays) * kSecondsPerDay + std::llround((wholeDays - days) * kSecondsPerDay);
}

DateTime fromLinearSeconds(int64_t seconds) {
  const int64_t wholeDays = floorDiv(seconds, kSecondsPerDay);
  const double dayFraction = static_cast<double>(seconds - wholeDays * kSecondsPerDay) / kSecondsPerDay;
  const double days = static_cast<double>(wholeDays);
  return DateTime{wholeDays >= 0 ? days + dayFraction : days - dayFraction};
}

bool isLeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// A field of at most nine decimal digits, so that it cannot overflow before the range checks.
std::optional<int> parseField(const Text& field) {
  if (field.empty() || field.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

DateTime dateTimeFromCivil(const CivilTime& civil) {
  const int64_t days = daysFromCivil(civil.year, civil.month, civil.day) - kOleEpochDays;
  return fromLinearSeconds(days * kSecondsPerDay + civil.hour * int64_t{3600} + civil.minute * int64_t{60} +
                           civil.second);
}

CivilTime civilFromDateTime(DateTime dateTime) {
  const int64_t seconds = linearSeconds(dateTime);
  const int64_t days = floorDiv(seconds, kSecondsPerDay);
  const int64_t timeOfDay = seconds - days * kSecondsPerDay;
  CivilTime civil;
  civilFromDays(days + kOleEpochDays, civil);
  civil.hour = static_cast<int>(timeOfDay / 3600);
  civil.minute = static_cast<int>(timeOfDay / 60 % 60);
  civil.second = static_cast<int>(timeOfDay % 60);
  return civil;
}

DateTime addSeconds(DateTime dateTime, int64_t seconds) {
  return fromLinearSeconds(linearSeconds(dateTime) + seconds);
}

int64_t secondsBetween(DateTime a, DateTime b) { return linearSeconds(a) - linearSeconds(b); }

std::optional<DateTime> textToDateTime(const Text& text) {
  const auto fields = splitText(text, "-");
  if (fields.size() != 6 || text.back() == '-') return std::nullopt;
  int values[6];
  for (int i = 0; i < 6; ++i) {
    const auto value = parseField(fields[i]);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  const CivilTime civil{values[0], values[1], values[2], values[3], values[4], values[5]};
  if (civil.year < 100 || civil.year > 9999 || civil.month < 1 || civil.month > 12 || civil.day < 1 ||
      civil.day > daysInMonth(civil.year, civil.month) || civil.hour > 23 || civil.minute > 59 ||
      civil.second > 59) {
    return std::nullopt;
  }
  return dateTimeFromCivil(civil);
}

Text dateTimeToText(DateTime dateTime) {
  const CivilTime c = civilFromDateTime(dateTime);
  Text text = std::to_string(c.year) + "年" + std::to_string(c.month) + "月" + std::to_string(c.day) + "日";
  if (c.second != 0) {
    text += std::to_string(c.hour) + "时" + std::to_string(c.minute) + "分" + std::to_string(c.second) + "秒";
  } else if (c.minute != 0) {
    text += std::to_string(c.hour) + "时" + std::to_string(c.minute) + "分";
  } else if (c.hour != 0) {
    text += std::to_string(c.hour) + "时";
  }
  return text;
}

}  // namespace orv
