#include "app/start_window.h"

#include <gtest/gtest.h>

#include "sync_fixture.h"

namespace orv {
namespace {

enum class Run { quiet, windowed };

struct CommandLineCase {
  const char* name;
  Text commandLine;
  Run run;
};

// The whole road from the command line the system hands over to what the run does.
TEST(StartWindowCreated, CommandLineChoosesTheRun) {
  const CommandLineCase cases[] = {
      {"the switch", "Orvendal.exe /q", Run::quiet},
      {"switch then more arguments", "Orvendal.exe /q later", Run::quiet},
      {"switch in quotes", "Orvendal.exe \"/q\"", Run::quiet},
      {"switch then a quoted argument", "Orvendal.exe /q\"x\"", Run::quiet},
      {"switch after a tab", "Orvendal.exe \t/q", Run::quiet},
      {"switch then a line break", "Orvendal.exe /q\r\n", Run::quiet},
      {"quoted program path with blanks", "\"C:\\Program Files\\Orvendal\\Orvendal.exe\" /q", Run::quiet},
      {"two-byte program name", "\"C:\\\xB3\xCC\xD0\xF2\\Orvendal.exe\" /q", Run::quiet},
      {"nothing after the program name", "Orvendal.exe", Run::windowed},
      {"blanks and tabs only", "Orvendal.exe  \t \t ", Run::windowed},
      {"capital Q", "Orvendal.exe /Q", Run::windowed},
      {"switch followed by letters", "Orvendal.exe /qx", Run::windowed},
      {"switch followed by a digit", "Orvendal.exe /q1", Run::windowed},
      {"switch standing second", "Orvendal.exe x /q", Run::windowed},
      {"empty quoted argument first", "Orvendal.exe \"\" /q", Run::windowed},
      {"two quotes only", "Orvendal.exe \"\"", Run::windowed},
      {"switch with a blank inside quotes", "Orvendal.exe \"/q \"", Run::windowed},
      {"dash instead of slash", "Orvendal.exe -q", Run::windowed},
      {"full-width quotes as on the help panel", "Orvendal.exe “/q”", Run::windowed},
      {"two-byte argument", "Orvendal.exe \xD7\xD4\xB6\xAF", Run::windowed},
      {"program name ended by a tab swallows the switch", "Orvendal.exe\t/q", Run::windowed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SyncFixture f;
    f.startAndSend(c.commandLine);
    const bool quiet = c.run == Run::quiet;
    EXPECT_EQ(f.ui.windowVisible, (std::map<WindowId, bool>{{WindowId::startWindow, !quiet}}));
    EXPECT_EQ(f.state.quitAfterReply, quiet ? 1 : 0);
    EXPECT_EQ(f.state.setClockOnReply, quiet ? 1 : 0);
    EXPECT_EQ(f.datagram().sent.size(), 1u);
  }
}

TEST(StartWindowCreated, SetsTheStartingState) {
  SyncFixture f;
  f.state.quitAfterReply = 1;
  f.start();
  EXPECT_EQ(f.state.ntpEpoch.days, 2.0);
  EXPECT_EQ(f.datagram().portWrites, std::vector<int>{2848});
  EXPECT_EQ(f.datagram().localPort(), 2848);
  ASSERT_EQ(f.state.requestBuffer.size(), 48u);
  EXPECT_EQ(f.state.requestBuffer[0], 0x1B);
  EXPECT_EQ(f.state.quitAfterReply, 0);
  EXPECT_EQ(f.ui.caption(ControlId::标签EX2), "2024年5月17日10时30分");
  EXPECT_FALSE(f.ui.caption(ControlId::标签EX1).has_value());
  EXPECT_FALSE(f.ui.caption(ControlId::标签EX6).has_value());
}

TEST(StartWindowCreated, LocalTimeAtMidnightShowsTheDateAlone) {
  SyncFixture f;
  f.clock.now = localTime(2024, 1, 1, 0, 0, 0);
  f.start();
  EXPECT_EQ(f.ui.caption(ControlId::标签EX2), "2024年1月1日");
}

// The window has its final visibility and the quiet flag is set while the lookup is still out,
// and the request leaves from 2848, where the answer will come back, once it answers.
TEST(StartWindowCreated, WindowAndFlagsAreSettledWhileTheLookupIsOut) {
  for (const Text line : {"Orvendal.exe", "Orvendal.exe /q"}) {
    SCOPED_TRACE(line);
    SyncFixture f;
    f.start(line);
    const bool quiet = line == "Orvendal.exe /q";
    EXPECT_EQ(f.datagram().lookupsOut(), 1u);
    EXPECT_TRUE(f.datagram().sent.empty());
    EXPECT_EQ(f.ui.windowVisible[WindowId::startWindow], !quiet);
    EXPECT_EQ(f.state.quitAfterReply, quiet ? 1 : 0);
    f.datagram().answerLookups();
    ASSERT_EQ(f.datagram().sent.size(), 1u);
    EXPECT_EQ(f.datagram().sent[0].fromPort, 2848);
  }
}

// With the server's name unresolved the run carries on: the window shows, nothing leaves and
// nothing else is written.
TEST(StartWindowCreated, UnresolvedServerLeavesTheWindowWaiting) {
  SyncFixture f;
  f.datagram().hostAddresses.clear();
  f.startAndSend();
  EXPECT_TRUE(f.datagram().sent.empty());
  EXPECT_EQ(f.ui.windowVisible[WindowId::startWindow], true);
  const std::vector<std::string> expected = {"setCaption startWindow 标签EX2",
                                             "setWindowVisible startWindow 1"};
  EXPECT_EQ(f.ui.journal, expected);
}

}  // namespace
}  // namespace orv
