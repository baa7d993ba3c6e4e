#include "fake_timer.h"

namespace orv {

void FakeTimer::arm(uint64_t milliseconds, std::function<void()> onElapsed) {
  delays.push_back(milliseconds);
  dueAt = now + milliseconds;
  onElapsed_ = std::move(onElapsed);
}

bool FakeTimer::fireAt(uint64_t at) {
  if (!onElapsed_) return false;
  if (at > now) {
    const uint64_t elapsed = at - now;
    now = at;
    if (onAdvance) onAdvance(elapsed);
  }
  std::function<void()> onElapsed = std::move(onElapsed_);
  onElapsed_ = nullptr;
  onElapsed();
  return true;
}

}  // namespace orv
