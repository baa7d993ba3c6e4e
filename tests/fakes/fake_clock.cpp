#include "fake_clock.h"

namespace orv {

DateTime FakeClock::currentTime() {
  const DateTime reading = now;
  advance(secondsPerReading);
  return reading;
}

bool FakeClock::setCurrentTime(DateTime localTime) {
  setCalls.push_back(localTime);
  if (setAllowed) now = localTime;
  return setAllowed;
}

}  // namespace orv
