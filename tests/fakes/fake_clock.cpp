#include "fake_clock.h"

namespace orv {

bool FakeClock::setCurrentTime(DateTime localTime) {
  setCalls.push_back(localTime);
  if (setAllowed) now = localTime;
  return setAllowed;
}

}  // namespace orv
