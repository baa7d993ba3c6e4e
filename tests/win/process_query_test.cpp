#include <gtest/gtest.h>

#include "platform/win32/win32.h"
#include "platform/win32/win32_process_query.h"

namespace orv {
namespace {

// The access and filter the program asks with: query information and read memory; all modules.
constexpr uint32_t kQueryAndRead = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ;
constexpr uint32_t kAllModules = 3;

Text ownExecutablePath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

// A window of this process, destroyed at the end.
struct OwnWindow {
  HWND handle = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ~OwnWindow() { DestroyWindow(handle); }
};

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
  EXPECT_TRUE(query.firstModule(process, kAllModules, first));
  EXPECT_EQ(first, reinterpret_cast<ProcessQuery::ModuleHandle>(GetModuleHandleW(nullptr)));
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
  EXPECT_FALSE(query.firstModule(0, kAllModules, first));
  EXPECT_EQ(first, 0x1234u);
}

TEST_F(ProcessQueryTest, FileNameIsTheBufferUpToItsFirstNul) {
  const Text path = ownExecutablePath();
  ASSERT_GT(path.size(), 10u);
  const ProcessQuery::ProcessHandle process =
      query.openProcess(kQueryAndRead, GetCurrentProcessId());
  ASSERT_NE(process, 0u);
  ProcessQuery::ModuleHandle first = 0;
  ASSERT_TRUE(query.firstModule(process, kAllModules, first));

  const struct {
    int size;
    Text expected;
    bool exact;
  } cases[] = {
      {10, path.substr(0, 9), false},  // cut to fit, with room for the NUL
      {256, path, true},
      {100000, path, true},  // asking for more than the buffer holds is kept to the buffer
      // Nothing written (no room given): the buffer's 512 blanks are the answer.
      {0, Text(512, ' '), false},
  };
  for (const auto& c : cases) {
    const ModuleFileName name = query.moduleFileName(process, first, c.size);
    EXPECT_EQ(name.path, c.expected) << c.size;
    EXPECT_EQ(name.exact, c.exact) << c.size;
  }
  query.closeHandle(process);
}

}  // namespace
}  // namespace orv
