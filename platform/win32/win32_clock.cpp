#include "win32_clock.h"

#include <ctime>

#include "win32.h"

namespace orv {

DateTime Win32Clock::currentTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // On Windows time() cannot fail, and every value it gives converts to local time.
  localtime_s(&local, &now);
  return dateTimeFromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec});
}

bool Win32Clock::setCurrentTime(DateTime localTime) {
  const CivilTime civil = civilFromDateTime(localTime);
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(civil.year);
  time.wMonth = static_cast<WORD>(civil.month);
  time.wDay = static_cast<WORD>(civil.day);
  time.wHour = static_cast<WORD>(civil.hour);
  time.wMinute = static_cast<WORD>(civil.minute);
  time.wSecond = static_cast<WORD>(civil.second);
  time.wMilliseconds = 0;
  return SetLocalTime(&time) != FALSE;
}

}  // namespace orv
