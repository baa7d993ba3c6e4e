#include "fatal_report.h"

#include <atomic>
#include <new>
#include <string>

#include "win32.h"

namespace orv {
namespace {

DWORD WINAPI showFatalBox(void* text) {
  MessageBoxW(nullptr, static_cast<const std::wstring*>(text)->c_str(), L"错误",
              MB_ICONERROR | MB_OK | MB_SETFOREGROUND);
  return 0;
}

void reportOutOfMemory() {
  // A new-handler is not told how much was asked for, so the message cannot name the size.
  reportFatalError(kNoErrorCode, outOfMemoryMessage(0));
}

}  // namespace

void reportFatalError(int code, const Text& message, const Text& place) {
  // A second fatal error while the first is being reported (say, building its text ran out of
  // memory, or another thread failed too) ends the process without a second box.
  static std::atomic_flag reporting;
  if (reporting.test_and_set()) ExitProcess(static_cast<UINT>(-1));

  const std::wstring text = widen(fatalErrorText(code, message, place));
  // The box runs on a thread of its own: a message box dispatches the messages of its thread,
  // and on the user-interface thread that would run handlers (a datagram arrival, a button)
  // after the program has already failed.
  if (HANDLE thread = CreateThread(nullptr, 0, showFatalBox, const_cast<std::wstring*>(&text), 0,
                                   nullptr)) {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  } else {
    showFatalBox(const_cast<std::wstring*>(&text));
  }
  ExitProcess(static_cast<UINT>(-1));
}

void installOutOfMemoryReport() { std::set_new_handler(reportOutOfMemory); }

}  // namespace orv
