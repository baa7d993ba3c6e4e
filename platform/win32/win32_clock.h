#pragma once
#include "../clock.h"

namespace orv {

// The local wall clock: read through the C library in whole seconds, set with SetLocalTime.
class Win32Clock final : public Clock {
 public:
  DateTime currentTime() override;
  bool setCurrentTime(DateTime localTime) override;
};

}  // namespace orv
