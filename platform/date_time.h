#pragma once
// Date-times are OLE automation dates (days since 1899-12-30) holding whole seconds.
#include <cstdint>
#include <optional>

#include "text.h"

namespace orv {

struct DateTime {
  double days = 0;
};

struct CivilTime {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

DateTime dateTimeFromCivil(const CivilTime& civil);
CivilTime civilFromDateTime(DateTime dateTime);

// n seconds later (earlier when n < 0).
DateTime addSeconds(DateTime dateTime, int64_t seconds);
// Whole seconds of a - b.
int64_t secondsBetween(DateTime a, DateTime b);

// "Y-M-D-h-m-s", each field a decimal number; nullopt when it does not parse.
std::optional<DateTime> textToDateTime(const Text& text);

// "%d年%d月%d日" then the time down to its last non-zero field; midnight shows the date alone.
Text dateTimeToText(DateTime dateTime);

}  // namespace orv
