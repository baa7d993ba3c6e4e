#include "fatal_child.h"

#include "platform/win32/win32.h"

namespace orv::test {
namespace {

constexpr DWORD kChildLimitMs = 30000;

std::wstring textOf(HWND window) {
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, 1024);
  return text;
}

struct BoxSearch {
  DWORD processId;
  HWND box = nullptr;
};

BOOL CALLBACK findBox(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<BoxSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (owner != search->processId || std::wstring(className) != L"#32770" ||
      !IsWindowVisible(window)) {
    return TRUE;
  }
  search->box = window;
  return FALSE;
}

BOOL CALLBACK collectText(HWND control, LPARAM context) {
  const std::wstring text = textOf(control);
  if (!text.empty()) *reinterpret_cast<std::wstring*>(context) += text + L"\n";
  return TRUE;
}

}  // namespace

ChildRun runChildTest(const char* testName) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring commandLine = L"\"" + std::wstring(self) +
                             L"\" --gtest_also_run_disabled_tests --gtest_filter=" +
                             widen(testName);
  // The child's own test report would only clutter this one's.
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  const HANDLE discard = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inheritable,
                                     OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = discard;
  PROCESS_INFORMATION child{};
  ChildRun run;
  const BOOL started = CreateProcessW(self, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &child);
  CloseHandle(discard);
  if (!started) return run;
  CloseHandle(child.hThread);

  const ULONGLONG deadline = GetTickCount64() + kChildLimitMs;
  while (WaitForSingleObject(child.hProcess, 50) == WAIT_TIMEOUT) {
    if (GetTickCount64() > deadline) {
      TerminateProcess(child.hProcess, 0xDEAD);
      break;
    }
    BoxSearch search{child.dwProcessId};
    EnumWindows(findBox, reinterpret_cast<LPARAM>(&search));
    if (!search.box || run.boxShown) continue;
    run.boxShown = true;
    run.caption = textOf(search.box);
    EnumChildWindows(search.box, collectText, reinterpret_cast<LPARAM>(&run.text));
    PostMessageW(search.box, WM_COMMAND, IDOK, 0);
  }
  WaitForSingleObject(child.hProcess, INFINITE);
  GetExitCodeProcess(child.hProcess, &run.exitCode);
  CloseHandle(child.hProcess);
  return run;
}

}  // namespace orv::test
