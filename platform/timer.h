#pragma once
#include <cstdint>
#include <functional>

namespace orv {

// A one-shot wake-up on the user-interface thread, and the steady count it is measured on. The
// wall clock will not do for either: the program itself steps it.
class Timer {
 public:
  virtual ~Timer() = default;
  // Milliseconds on a count that only goes forward, whatever happens to the wall clock.
  virtual uint64_t steadyMilliseconds() = 0;
  // Calls `onElapsed` once, where the user-interface thread dispatches messages, about
  // `milliseconds` from now (a system timer may wake a little early). Arming again replaces
  // what was armed. False when the system has no timer to give: nothing is armed then.
  virtual bool arm(uint64_t milliseconds, std::function<void()> onElapsed) = 0;
  // Whatever was armed is not called.
  virtual void disarm() = 0;
};

}  // namespace orv
