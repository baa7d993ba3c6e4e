#include <gtest/gtest.h>

#include "platform/win32/win32.h"
#include "platform/win32/win32_process_query.h"
#include "temp_folder.h"

#include <psapi.h>

namespace orv {
namespace {

// The access and filter the program asks with: query information and read memory; all modules.
constexpr uint32_t kQueryAndRead = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ;
constexpr uint32_t kAllModules = 3;

Text ownExecutablePath() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return narrow(path);
}

// A window of this process, destroyed at the end.
struct OwnWindow {
  HWND handle = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ~OwnWindow() { DestroyWindow(handle); }
};

// What a copy of this exe runs while another test asks about its process.
TEST(ProcessQueryChild, DISABLED_WaitToBeEnded) { Sleep(60000); }

// A copy of this exe, started from `folder`, that waits until the copy goes out of scope.
class RunningCopy {
 public:
  explicit RunningCopy(const std::wstring& folder) : path_(folder + L"\\orvendal_win_tests.exe") {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    CreateDirectoryW(folder.c_str(), nullptr);
    if (!CopyFileW(self, path_.c_str(), FALSE)) return;
    std::wstring commandLine = L"\"" + path_ +
        L"\" --gtest_also_run_disabled_tests --gtest_filter=ProcessQueryChild.DISABLED_WaitToBeEnded";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(path_.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process_)) {
      process_ = {};
    }
  }
  ~RunningCopy() {
    if (!process_.hProcess) return;
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, 10000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;

  DWORD processId() const { return process_.dwProcessId; }
  const std::wstring& path() const { return path_; }

 private:
  std::wstring path_;
  PROCESS_INFORMATION process_{};
};

bool isNamed(HANDLE process) {
  HMODULE first = nullptr;
  DWORD bytesNeeded = 0;
  wchar_t name[MAX_PATH];
  return EnumProcessModules(process, &first, sizeof first, &bytesNeeded) &&
         GetModuleFileNameExW(process, first, name, MAX_PATH) > 0;
}

class ProcessQueryTest : public testing::Test {
 protected:
  Win32ProcessQuery query;
};

TEST_F(ProcessQueryTest, WindowOfThisProcessLeadsToItsExecutable) {
  OwnWindow window;
  ASSERT_NE(window.handle, nullptr);
  const uint32_t processId = query.windowProcessId(reinterpret_cast<WindowHandle>(window.handle));
  EXPECT_EQ(processId, GetCurrentProcessId());

  const ProcessQuery::ProcessHandle process = query.openProcess(kQueryAndRead, processId);
  ASSERT_NE(process, 0u);
  ProcessQuery::ModuleHandle first = 0;
  EXPECT_EQ(query.firstModule(process, kAllModules, first), ModuleListing::listed);
  EXPECT_EQ(first, reinterpret_cast<ProcessQuery::ModuleHandle>(GetModuleHandleW(nullptr)));
  // The listing that XP has starts with the executable too.
  ProcessQuery::ModuleHandle firstWithoutFilter = 0;
  EXPECT_TRUE(query.firstModuleWithoutFilter(process, firstWithoutFilter));
  EXPECT_EQ(firstWithoutFilter, first);
  const ModuleFileName name = query.moduleFileName(process, first, 256);
  EXPECT_EQ(name.path, ownExecutablePath());
  EXPECT_TRUE(name.exact);
  query.closeHandle(process);
}

TEST_F(ProcessQueryTest, NoWindowMeansProcessIdZero) {
  HWND destroyed = OwnWindow().handle;
  for (WindowHandle handle : {WindowHandle{0}, reinterpret_cast<WindowHandle>(destroyed),
                              WindowHandle{0x7FFF1234}}) {
    EXPECT_EQ(query.windowProcessId(handle), 0u) << handle;
  }
}

TEST_F(ProcessQueryTest, FailuresGiveNoHandleAndNoModule) {
  EXPECT_EQ(query.openProcess(kQueryAndRead, 0), 0u);
  EXPECT_EQ(query.openProcess(kQueryAndRead, 0xFFFFFFFC), 0u);
  ProcessQuery::ModuleHandle first = 0x1234;
  EXPECT_EQ(query.firstModule(0, kAllModules, first), ModuleListing::failed);
  EXPECT_FALSE(query.firstModuleWithoutFilter(0, first));
  EXPECT_EQ(first, 0x1234u);
}

// The name comes whole in code page 936 or not at all: a size too small for it gives no path.
TEST_F(ProcessQueryTest, FileNameIsWholeWithinTheSizeOrNone) {
  const Text path = ownExecutablePath();
  ASSERT_GT(path.size(), 10u);
  const ProcessQuery::ProcessHandle process =
      query.openProcess(kQueryAndRead, GetCurrentProcessId());
  ASSERT_NE(process, 0u);
  ProcessQuery::ModuleHandle first = 0;
  ASSERT_EQ(query.firstModule(process, kAllModules, first), ModuleListing::listed);

  const int bytes = static_cast<int>(path.size());
  const struct {
    int size;
    bool whole;
  } cases[] = {
      {10, false}, {bytes, false},  // no room for the NUL
      {bytes + 1, true}, {256, true}, {100000, true}, {0, false}, {-1, false},
  };
  for (const auto& c : cases) {
    const ModuleFileName name = query.moduleFileName(process, first, c.size);
    EXPECT_EQ(name.path, c.whole ? path : Text()) << c.size;
    EXPECT_EQ(name.exact, c.whole) << c.size;
  }
  query.closeHandle(process);
}

// The name of a process's executable comes in code page 936 exactly or not at all, whatever the
// system's ANSI code page: a folder of characters that 936 lacks gives no name.
TEST_F(ProcessQueryTest, ExecutableNameComesOnlyWhenCodePage936HoldsItExactly) {
  test::TempFolder folder;
  const struct {
    const char* name;
    std::wstring folder;
    bool exact;
  } cases[] = {
      {"plain", L"plain", true},
      {"e acute", L"Caf\u00E9", true},
      {"chinese", L"\u65F6\u95F4", true},
      {"ending in 0x5C", L"desk\u533C", true},
      {"hangul", L"\uD55C\uAE00", false},
      {"thai", L"\u0E44\u0E17\u0E22", false},
      {"emoji", L"\xD83D\xDE00", false},
      {"capital A grave", L"\u00C0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunningCopy copy(widen(folder.path()) + L"\\" + c.folder);
    ASSERT_NE(copy.processId(), 0u);
    const ProcessQuery::ProcessHandle process = query.openProcess(kQueryAndRead, copy.processId());
    ASSERT_NE(process, 0u);
    // Named by the system itself once the copy's loader has run.
    const HANDLE raw = reinterpret_cast<HANDLE>(process);
    for (int tries = 0; tries < 100 && !isNamed(raw); ++tries) Sleep(100);
    ProcessQuery::ModuleHandle first = 0;
    ASSERT_EQ(query.firstModule(process, kAllModules, first), ModuleListing::listed);
    const ModuleFileName name = query.moduleFileName(process, first, 256);
    EXPECT_EQ(name.exact, c.exact);
    EXPECT_EQ(name.path, c.exact ? narrow(copy.path()) : Text());
    if (c.exact) {
      EXPECT_EQ(widen(name.path), copy.path());
    }
    query.closeHandle(process);
  }
}

}  // namespace
}  // namespace orv
