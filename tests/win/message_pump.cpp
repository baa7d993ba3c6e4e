#include "message_pump.h"

#include "platform/win32/win32.h"

namespace orv::test {

bool pumpMessagesUntil(const std::function<bool()>& done, unsigned limitMs) {
  const ULONGLONG deadline = GetTickCount64() + limitMs;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (done()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
  }
}

void pumpMessagesFor(unsigned durationMs) {
  pumpMessagesUntil([] { return false; }, durationMs);
}

}  // namespace orv::test
