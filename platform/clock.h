#pragma once
#include "date_time.h"

namespace orv {

// The local wall clock, in whole seconds.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime currentTime() = 0;
  // Sets the local clock to the given time with milliseconds 0; true on success.
  virtual bool setCurrentTime(DateTime localTime) = 0;
};

}  // namespace orv
