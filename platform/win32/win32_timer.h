#pragma once
#include "../timer.h"
#include "win32.h"

namespace orv {

// A thread timer of the user-interface thread: its WM_TIMER is dispatched wherever that thread
// dispatches messages (the main loop, a modal loop, processing pending events), and the system
// holds nothing for it while it is not armed. The steady count is GetTickCount64, or on XP the
// 32-bit count extended across its wrap.
class Win32Timer final : public Timer {
 public:
  Win32Timer() = default;
  ~Win32Timer() override;
  Win32Timer(const Win32Timer&) = delete;
  Win32Timer& operator=(const Win32Timer&) = delete;

  uint64_t steadyMilliseconds() override;
  bool arm(uint64_t milliseconds, std::function<void()> onElapsed) override;
  void disarm() override;

 private:
  static void CALLBACK elapsed(HWND, UINT, UINT_PTR id, DWORD);

  UINT_PTR id_ = 0;
  std::function<void()> onElapsed_;
};

}  // namespace orv
