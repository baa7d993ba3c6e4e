#pragma once
// A local clock that stands still until a test moves it, and writes down every attempt to set it.
#include <vector>

#include "../../platform/clock.h"

namespace orv {

class FakeClock : public Clock {
 public:
  explicit FakeClock(DateTime start = {}) : now(start) {}

  // Each reading returns the time, then moves it on by `secondsPerReading`.
  DateTime currentTime() override;
  bool setCurrentTime(DateTime localTime) override;

  void advance(int64_t seconds) { now = addSeconds(now, seconds); }

  DateTime now;
  int64_t secondsPerReading = 0;  // a clock that runs while the code under test works
  // false: every set is refused and the clock keeps its time, as without the right to set it.
  bool setAllowed = true;
  std::vector<DateTime> setCalls;
};

}  // namespace orv
