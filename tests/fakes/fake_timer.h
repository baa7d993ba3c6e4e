#pragma once
// A timer whose steady time stands still until a test moves it, and which wakes only when a test
// fires it. It writes down every delay it was armed with.
#include <vector>

#include "../../platform/timer.h"

namespace orv {

class FakeTimer : public Timer {
 public:
  uint64_t steadyMilliseconds() override { return now; }
  bool arm(uint64_t milliseconds, std::function<void()> onElapsed) override;
  void disarm() override { onElapsed_ = nullptr; }

  bool armed() const { return static_cast<bool>(onElapsed_); }
  // Moves the steady time to `at` (never back) without waking anything.
  void advanceTo(uint64_t at);
  // Moves the steady time to `at` (never back) and wakes what is armed; false when nothing is.
  bool fireAt(uint64_t at);
  // Wakes what is armed at the moment it was armed for.
  bool fire() { return fireAt(dueAt); }

  uint64_t now = 5'000'000;  // any start: only differences count
  bool refuseArming = false;  // as a system out of timers
  uint64_t dueAt = 0;
  std::vector<uint64_t> delays;
  // Runs after each move of the steady time, for a test that keeps a wall clock in step.
  std::function<void(uint64_t elapsed)> onAdvance;

 private:
  std::function<void()> onElapsed_;
};

}  // namespace orv
