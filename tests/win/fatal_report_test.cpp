// Fatal errors end the process, so each one runs in a child process of this exe: the tests named
// FatalChild.DISABLED_* are what the child runs, never run on their own.
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <new>
#include <vector>

#include "fatal_child.h"
#include "platform/win32/datagram_control.h"
#include "platform/win32/fatal_report.h"
#include "platform/win32/system_function.h"

namespace orv {
namespace {

TEST(FatalChild, DISABLED_MissingFunction) {
  SystemFunction<decltype(&::GetTickCount)> missing{"kernel32.dll", "OrvendalNoSuchFunction"};
  missing();
}

TEST(FatalChild, DISABLED_MissingLibrary) {
  SystemFunction<decltype(&::GetTickCount)> missing{"orvendal_no_such.dll", "GetTickCount"};
  missing();
}

TEST(FatalChild, DISABLED_OutOfMemory) {
  installOutOfMemoryReport();
  // Three quarters of the address space in one piece: no process of either width can have that
  // beside its own image and the system's libraries (a quarter is only 1 GiB to a 32-bit one),
  // and the quarter left over keeps the allocator's own size arithmetic from wrapping.
  volatile std::size_t tooMuch = std::numeric_limits<std::size_t>::max() / 4 * 3;
  ::operator delete(::operator new(tooMuch));
}

TEST(FatalChild, DISABLED_ReportWithCodeAndPlace) {
  reportFatalError(kStackUnbalanced, "message text", "place text");
}

// A handler that would run while the box is up ends the process with a code of its own.
TEST(FatalChild, DISABLED_ReportWhileADatagramWaits) {
  Win32DatagramControl control(47301, [](const Datagram&) { ExitProcess(7); });
  control.sendDatagram("127.0.0.1", 47301, {1});
  Sleep(200);
  reportFatalError(kNoErrorCode, "while a datagram waits");
}

TEST(FatalReport, ShowsTheErrorBoxThenEndsWithExitCodeMinusOne) {
  struct Case {
    const char* child;
    std::vector<std::wstring> shown;
  };
  const Case cases[] = {
      {"FatalChild.DISABLED_MissingFunction", {L"kernel32.dll", L"OrvendalNoSuchFunction"}},
      {"FatalChild.DISABLED_MissingLibrary", {L"orvendal_no_such.dll", L"GetTickCount"}},
      {"FatalChild.DISABLED_OutOfMemory", {L"字节内存失败"}},
      {"FatalChild.DISABLED_ReportWithCodeAndPlace", {L"6", L"message text", L"place text"}},
      {"FatalChild.DISABLED_ReportWhileADatagramWaits", {L"while a datagram waits"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.child);
    const test::ChildRun run = test::runChildTest(c.child);
    ASSERT_TRUE(run.boxShown);
    EXPECT_EQ(run.caption, L"错误");
    EXPECT_NE(run.text.find(L"运行时出错!"), std::wstring::npos) << narrow(run.text);
    for (const std::wstring& part : c.shown) {
      EXPECT_NE(run.text.find(part), std::wstring::npos) << narrow(part);
    }
    EXPECT_EQ(run.exitCode, 0xFFFFFFFFu);
  }
}

}  // namespace
}  // namespace orv
