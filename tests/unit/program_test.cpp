/*
 * Runs the whole program against fakes of every platform piece. It checks start-up order, the exit
 * code of a quiet run given /q, release of shared state by the exit routine or by destroying the
 * program, and routing of each bound event to its handler. ProgramFixture supplies a lookup answer
 * for the time server, a desktop, and an existing file for the program's own path, so start-up can
 * send a query and a shortcut press can succeed. Lookups are answered only when answerLookups is
 * called, by a test or by the fake message loop.
 */
#include "app/program.h"

#include <gtest/gtest.h>

#include <memory>

#include "sync_fixture.h"
#include "tests/fakes/fake_automation.h"
#include "tests/fakes/fake_process_query.h"
#include "tests/fakes/fake_shell.h"

namespace orv {
namespace {

struct ProgramFixture {
  ProgramFixture() {
    ui.datagramControl.hostAddresses[kTimeServerName] = kServerAddress;
    // By default the message loop answers pending lookups, so a normal run sends its query while
    // in the loop.
    runtime.messagesInTheLoop = [this] { ui.datagramControl.answerLookups(); };
    shell.desktop = "C:\\Users\\me\\Desktop\\";
    shell.specialFolders[0x10] = {true, "C:\\Users\\me\\Desktop"};
    // The fake process's file must exist, or the shortcut press writes nothing.
    shell.files.insert(processes.fileName);
  }

  FakeRuntime runtime;
  FakeUi ui;
  FakeClock clock{localTime(2024, 5, 17, 10, 30, 0)};
  FakeRandom random;
  FakeTimer timer;
  FakeShell shell;
  FakeAutomation automation;
  FakeProcessQuery processes;
  // Declared last, so every fake it is given is built before it and destroyed after it.
  Program program{ProgramPlatform{runtime, ui, clock, random, timer, shell, automation, processes}};
};

TEST(RunProgram, StepsInOrderAndReturnsZero) {
  ProgramFixture f;
  EXPECT_EQ(runProgram(f.runtime, f.program), 0);
  const std::vector<std::string> expected = {"initialiseRuntime", "registerExitRoutine",
                                             "loadStartWindow", "commandLineArguments",
                                             "runMessageLoop"};
  // The start window is loaded before the command line is read, and the message loop comes last.
  EXPECT_EQ(f.runtime.calls, expected);
  // The created handler ran inside the load: the window shows and a query went out.
  EXPECT_EQ(f.ui.windowVisible[WindowId::startWindow], true);
  EXPECT_EQ(f.ui.datagramControl.sent.size(), 1u);
}

// A quiet run ends with 0 only once it has set the clock, so a script can tell the two apart.
TEST(RunProgram, ReturnsTheQuietRunsExitCode) {
  struct Case {
    const char* name;
    bool bound;
    bool answered;  // the server's answer arrives in the loop; otherwise the window is closed
    int exitCode;
  };
  const Case cases[] = {
      {"answered", true, true, 0},
      {"closed from outside before an answer", true, false, 1},
      {"port held elsewhere", false, false, 1},
  };
  // Each case gets a fresh fixture, since a run leaves a timer, lookups and clock calls behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFixture f;
    f.runtime.commandLine = "Orvendal.exe /q";
    f.ui.datagramControl.bound = c.bound;
    f.runtime.messagesInTheLoop = [&f, &c] {
      f.ui.datagramControl.answerLookups();
      const SyncState& state = f.program.syncState();
      // Before any request is recorded there is nothing to answer, and unanswered cases never
      // reply.
      if (!c.answered || state.latestRequest.address.empty()) return;
      // Both server timestamps are 60 seconds after the local send time.
      const auto serverTime = static_cast<uint32_t>(state.requestSentAt + 60);
      const Datagram reply = validReply(state.latestRequest, serverTime, serverTime);
      f.program.handleEvent(EventHandler::onTimeReply, EventArgs{0, 0, &reply});
    };
    EXPECT_EQ(runProgram(f.runtime, f.program), c.exitCode);
    // The clock is set exactly once when answered and never otherwise, in step with the exit code.
    EXPECT_EQ(f.clock.setCalls.size(), c.answered ? 1u : 0u);
  }
}

// The timer and the lookups call back into the program's state: once the exit routine has run,
// or the program is gone, nothing wakes up to use it.
TEST(RunProgram, NothingWakesUpOnceTheProgramStateIsReleased) {
  ProgramFixture f;
  f.runtime.commandLine = "Orvendal.exe /q";
  // With no loop work the lookup stays outstanding and the timer stays armed, so both can be tried
  // after release.
  f.runtime.messagesInTheLoop = nullptr;
  runProgram(f.runtime, f.program);
  ASSERT_TRUE(f.timer.armed());
  ASSERT_EQ(f.ui.datagramControl.lookupsOut(), 1u);
  // Running the exit routines disarms the timer, and a lookup answered afterwards sends no query.
  f.runtime.exitRoutines.runAll();
  EXPECT_FALSE(f.timer.armed());
  f.ui.datagramControl.answerLookups();
  EXPECT_TRUE(f.ui.datagramControl.sent.empty());

  // A second program is destroyed instead of released, and destruction alone must disarm the
  // timer.
  auto another = std::make_unique<Program>(ProgramPlatform{
      f.runtime, f.ui, f.clock, f.random, f.timer, f.shell, f.automation, f.processes});
  runProgram(f.runtime, *another);
  ASSERT_TRUE(f.timer.armed());
  another.reset();
  EXPECT_FALSE(f.timer.armed());
}

TEST(RunProgram, ExitRoutineReleasesTheRequestBufferOnce) {
  ProgramFixture f;
  runProgram(f.runtime, f.program);
  // Start-up leaves a 48-byte request buffer in the state.
  ASSERT_EQ(f.program.syncState().requestBuffer.size(), 48u);
  ASSERT_FALSE(f.runtime.exitRoutines.empty());

  // Registering again, as a second start-up would, adds nothing: one release at the end.
  f.runtime.registerExitRoutine(&Program::releaseProgramState, &f.program);
  int runs = 0;
  f.runtime.exitRoutines.add([](void* counter) { ++*static_cast<int*>(counter); }, &runs);
  f.runtime.exitRoutines.runAll();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(f.program.syncState().requestBuffer.empty());
  // Capacity 0 shows the memory was given up, not just cleared.
  EXPECT_EQ(f.program.syncState().requestBuffer.capacity(), 0u);

  // With the buffer gone, running the routine again finds nothing to release.
  Program::releaseProgramState(&f.program);
  EXPECT_TRUE(f.program.syncState().requestBuffer.empty());
}

TEST(RunProgram, StartRoutineDoesNothing) {
  ProgramFixture f;
  // Returns 0 without touching the runtime or the UI.
  EXPECT_EQ(f.program.startRoutine(), 0);
  EXPECT_TRUE(f.runtime.calls.empty());
  EXPECT_TRUE(f.ui.journal.empty());
}

// Each bound event reaches its own handler, seen by what that handler alone does.
TEST(ProgramEvents, EachHandlerIsRouted) {
  struct Case {
    EventHandler handler;
    EventArgs args;
    std::function<void(ProgramFixture&)> expect;
  };
  const Case cases[] = {
      {EventHandler::none, {},
       [](ProgramFixture& f) { EXPECT_TRUE(f.ui.journal.empty()); }},
      {EventHandler::onQueryClicked, {},
       [](ProgramFixture& f) {
         EXPECT_EQ(f.ui.datagramControl.sent.size(), 1u);
         // Query and calibrate each send one request; only calibrate sets setClockOnReply to 1.
         EXPECT_EQ(f.program.syncState().setClockOnReply, 0);
       }},
      {EventHandler::onCalibrateClicked, {},
       [](ProgramFixture& f) {
         EXPECT_EQ(f.ui.datagramControl.sent.size(), 1u);
         EXPECT_EQ(f.program.syncState().setClockOnReply, 1);
       }},
      {EventHandler::onHelpClicked, {},
       [](ProgramFixture& f) {
         EXPECT_EQ(f.ui.journal, std::vector<std::string>{"setFrameVisible startWindow 窗口EX2 1"});
       }},
      {EventHandler::onHelpPanelButton, {2, 0},
       [](ProgramFixture& f) {
         EXPECT_EQ(f.ui.journal, std::vector<std::string>{"setFrameVisible startWindow 窗口EX2 0"});
       }},
      {EventHandler::onTipPressed, {5, 6},
       [](ProgramFixture& f) {
         EXPECT_EQ(f.ui.journal,
                   std::vector<std::string>{"loadWindow pictureWindow startWindow modal"});
       }},
      {EventHandler::onCreateShortcutPressed, {1, 1},
       [](ProgramFixture& f) {
         // The shortcut press reaches automation and sends no datagram.
         EXPECT_FALSE(f.automation.journal.empty());
         EXPECT_TRUE(f.ui.datagramControl.sent.empty());
       }},
      // An arrival that carries no datagram is nobody's answer.
      {EventHandler::onTimeReply, {},
       [](ProgramFixture& f) { EXPECT_TRUE(f.ui.journal.empty()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.handler));
    ProgramFixture f;
    // Each case starts a program and lets its first query go out, then clears the journal and the
    // sent list, so only the routed handler's effects remain.
    f.program.handleEvent(EventHandler::onStartWindowCreated, {});
    f.ui.datagramControl.answerLookups();
    f.ui.journal.clear();
    f.ui.datagramControl.sent.clear();
    f.program.handleEvent(c.handler, c.args);
    f.ui.datagramControl.answerLookups();
    c.expect(f);
  }
}

TEST(ProgramEvents, ArrivedAnswerIsHandedToTheReplyHandler) {
  ProgramFixture f;
  f.runtime.commandLine = "Orvendal.exe /q";
  runProgram(f.runtime, f.program);
  const SyncState& state = f.program.syncState();
  // With the server 2 seconds after the send time the caption reads -2 seconds. The quiet run then
  // sets the clock once and asks for the start window to be destroyed.
  const Datagram reply = validReply(state.latestRequest, static_cast<uint32_t>(state.requestSentAt + 2),
                                    static_cast<uint32_t>(state.requestSentAt + 2));
  f.program.handleEvent(EventHandler::onTimeReply, EventArgs{0, 0, &reply});
  EXPECT_EQ(f.ui.caption(ControlId::标签EX6), "误差：-2秒");
  EXPECT_EQ(f.clock.setCalls.size(), 1u);
  EXPECT_EQ(f.ui.destroyRequests, std::vector<WindowId>{WindowId::startWindow});
}

}  // namespace
}  // namespace orv
