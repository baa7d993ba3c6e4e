#include "win32_timer.h"

#include <algorithm>
#include <map>

namespace orv {
namespace {

// A thread timer names no window, so its callback finds its object by the timer's id.
std::map<UINT_PTR, Win32Timer*>& armedTimers() {
  static std::map<UINT_PTR, Win32Timer*> timers;
  return timers;
}

}  // namespace

Win32Timer::~Win32Timer() { disarm(); }

uint64_t Win32Timer::steadyMilliseconds() { return GetTickCount64(); }

bool Win32Timer::arm(uint64_t milliseconds, std::function<void()> onElapsed) {
  disarm();
  const UINT delay = static_cast<UINT>(std::min<uint64_t>(milliseconds, USER_TIMER_MAXIMUM));
  id_ = SetTimer(nullptr, 0, delay, &Win32Timer::elapsed);
  if (id_ == 0) return false;
  onElapsed_ = std::move(onElapsed);
  armedTimers()[id_] = this;
  return true;
}

void Win32Timer::disarm() {
  if (id_ == 0) return;
  KillTimer(nullptr, id_);
  armedTimers().erase(id_);
  id_ = 0;
  onElapsed_ = nullptr;
}

void CALLBACK Win32Timer::elapsed(HWND, UINT, UINT_PTR id, DWORD) {
  const auto found = armedTimers().find(id);
  if (found == armedTimers().end()) {
    KillTimer(nullptr, id);
    return;
  }
  // One-shot: the callback may well arm the timer again.
  Win32Timer& timer = *found->second;
  std::function<void()> onElapsed = std::move(timer.onElapsed_);
  timer.disarm();
  if (onElapsed) onElapsed();
}

}  // namespace orv
