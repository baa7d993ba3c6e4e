#include "fake_timer.h"

namespace orv {

bool FakeTimer::arm(uint64_t milliseconds, std::function<void()> onElapsed) {
  onElapsed_ = nullptr;
  if (refuseArming) return false;
  delays.push_back(milliseconds);
  dueAt = now + milliseconds;
  onElapsed_ = std::move(onElapsed);
  return true;
}

void FakeTimer::advanceTo(uint64_t at) {
  if (at <= now) return;
  const uint64_t elapsed = at - now;
  now = at;
  if (onAdvance) onAdvance(elapsed);
}

bool FakeTimer::fireAt(uint64_t at) {
  if (!onElapsed_) return false;
  advanceTo(at);
  std::function<void()> onElapsed = std::move(onElapsed_);
  onElapsed_ = nullptr;
  onElapsed();
  return true;
}

}  // namespace orv
