#include "app/quiet_run.h"

#include <gtest/gtest.h>

#include <set>

#include "app/time_reply.h"
#include "sync_fixture.h"

namespace orv {
namespace {

// A quiet run on fakes whose wall clock keeps in step with the timer's steady time, with the
// steady moment of every request that actually left.
class QuietRunSchedule : public ::testing::Test, protected SyncFixture {
 protected:
  QuietRunSchedule() {
    timer.onAdvance = [this](uint64_t elapsed) { clock.advance(static_cast<int64_t>(elapsed / 1000)); };
    datagram().duringLookup = [this] {
      if (lookupMs == 0) return;
      timer.now += lookupMs;
      clock.advance(static_cast<int64_t>(lookupMs / 1000));
    };
  }

  void startQuiet() {
    startedAt = timer.now;
    start("Orvendal.exe /q");
  }

  // Every request that left, as milliseconds since the run started.
  std::vector<uint64_t> requestTimes() const { return sentAt; }

  // Wakes the timer until nothing is armed any more, noting when each request left.
  void runToTheEnd() {
    noteSends();
    for (int wakeUps = 0; wakeUps < 100 && timer.fire(); ++wakeUps) noteSends();
    ASSERT_FALSE(timer.armed()) << "the run never ended";
  }

  void noteSends() {
    while (sentAt.size() < datagram().sent.size()) sentAt.push_back(timer.now - startedAt);
  }

  // The server's answer to the latest request, its clock `serverAhead` seconds ahead.
  Datagram answer(int64_t serverAhead) {
    const auto serverTime = static_cast<uint32_t>(state.requestSentAt + serverAhead);
    return validReply(state.latestRequest, serverTime, serverTime);
  }

  void expectGaveUp() {
    EXPECT_EQ(state.exitCode, kExitGaveUp);
    EXPECT_EQ(ui.destroyRequests, std::vector<WindowId>{WindowId::startWindow});
    EXPECT_TRUE(clock.setCalls.empty());
    EXPECT_FALSE(timer.armed());
  }

  uint64_t lookupMs = 0;  // how long each lookup holds the thread
  uint64_t startedAt = 0;
  std::vector<uint64_t> sentAt;
};

TEST_F(QuietRunSchedule, SilentServerGetsFourRequestsFifteenSecondsApartThenTheRunEndsWithOne) {
  startQuiet();
  runToTheEnd();
  EXPECT_EQ(requestTimes(), (std::vector<uint64_t>{0, 15'000, 30'000, 45'000}));
  EXPECT_EQ(timer.now - startedAt, 60'000u);
  expectGaveUp();
  // Each request looked the name up again and carried a timestamp of its own.
  EXPECT_EQ(datagram().lookups.size(), 4u);
  std::set<ByteArray> requests;
  for (const auto& sent : datagram().sent) requests.insert(sent.data);
  EXPECT_EQ(requests.size(), 4u);
}

TEST_F(QuietRunSchedule, AnswerToTheSecondRequestIsAppliedOnceAndTheRunEndsWithZero) {
  startQuiet();
  const Datagram toTheFirst = answer(3600);
  ASSERT_TRUE(timer.fire());
  ASSERT_EQ(datagram().sent.size(), 2u);

  // The first request's answer, late: the second request has made it stale.
  onTimeReply(sync, toTheFirst);
  EXPECT_TRUE(clock.setCalls.empty());
  EXPECT_TRUE(ui.destroyRequests.empty());

  const Datagram toTheSecond = answer(3600);
  onTimeReply(sync, toTheSecond);
  onTimeReply(sync, toTheSecond);
  EXPECT_EQ(clock.setCalls.size(), 1u);
  EXPECT_EQ(state.exitCode, kExitClockSet);
  EXPECT_EQ(ui.destroyRequests, std::vector<WindowId>{WindowId::startWindow});
  EXPECT_FALSE(timer.armed());
  EXPECT_EQ(datagram().sent.size(), 2u);
}

TEST_F(QuietRunSchedule, FirstAnswerEndsTheRunWithoutAnotherRequest) {
  startQuiet();
  onTimeReply(sync, answer(-20));
  EXPECT_EQ(state.exitCode, kExitClockSet);
  EXPECT_FALSE(timer.armed());
  EXPECT_EQ(datagram().sent.size(), 1u);
}

// A network that comes up after the start: the first lookup finds nothing and nothing leaves;
// the next request, fifteen seconds on, resolves the name and is answered.
TEST_F(QuietRunSchedule, NameThatResolvesLaterIsAskedAgainAndAnswered) {
  datagram().hostAddresses.clear();
  startQuiet();
  EXPECT_EQ(datagram().lookups.size(), 1u);
  EXPECT_TRUE(state.latestRequest.address.empty());

  datagram().hostAddresses[kTimeServerName] = kServerAddress;
  ASSERT_TRUE(timer.fire());
  EXPECT_EQ(timer.now - startedAt, 15'000u);
  EXPECT_EQ(state.latestRequest.address, kServerAddress);
  onTimeReply(sync, answer(7));
  EXPECT_EQ(clock.setCalls.size(), 1u);
  EXPECT_EQ(state.exitCode, kExitClockSet);
}

TEST_F(QuietRunSchedule, NameThatNeverResolvesSendsNothingAndTheRunEndsWithOne) {
  datagram().hostAddresses.clear();
  startQuiet();
  runToTheEnd();
  EXPECT_EQ(datagram().lookups.size(), 4u);
  for (const auto& sent : datagram().sent) EXPECT_TRUE(sent.address.empty());
  EXPECT_EQ(timer.now - startedAt, 60'000u);
  expectGaveUp();
}

// Lookups that hold the thread for 10 s each: the requests still leave at least 15 s apart, and
// the run still ends at 60 s.
TEST_F(QuietRunSchedule, SlowLookupsNeitherCrowdTheRequestsNorStretchTheRun) {
  lookupMs = 10'000;
  startQuiet();
  runToTheEnd();
  EXPECT_EQ(requestTimes(), (std::vector<uint64_t>{10'000, 35'000, 60'000}));
  EXPECT_EQ(timer.now - startedAt, 60'000u);
  expectGaveUp();
}

// A system timer may wake a little early; no request leaves before its time.
TEST_F(QuietRunSchedule, EarlyWakeUpSleepsTheRest) {
  startQuiet();
  ASSERT_TRUE(timer.fireAt(startedAt + 14'990));
  EXPECT_EQ(datagram().sent.size(), 1u);
  EXPECT_EQ(timer.delays.back(), 10u);
  ASSERT_TRUE(timer.fire());
  EXPECT_EQ(datagram().sent.size(), 2u);
  EXPECT_EQ(timer.now - startedAt, 15'000u);
}

// An answer that comes after the run gave up, while its window closes, sets nothing.
TEST_F(QuietRunSchedule, AnswerAfterGivingUpChangesNothing) {
  startQuiet();
  while (datagram().sent.size() < 4) ASSERT_TRUE(timer.fire());
  const Datagram late = answer(3600);
  ASSERT_TRUE(timer.fire());
  ui.journal.clear();
  onTimeReply(sync, late);
  EXPECT_TRUE(ui.journal.empty());
  expectGaveUp();
}

// Another run holds the port, so no answer can reach this one: it ends at once.
TEST_F(QuietRunSchedule, PortHeldElsewhereEndsTheRunAtOnceWithOne) {
  datagram().bound = false;
  startQuiet();
  EXPECT_TRUE(datagram().sent.empty());
  EXPECT_TRUE(timer.delays.empty());
  expectGaveUp();
}

// The windowed run keeps its window whatever happens and waits for the user: no timer.
TEST(WindowedRun, ArmsNoTimerAndNeverEndsItself) {
  for (const bool bound : {true, false}) {
    SCOPED_TRACE(bound ? "port bound" : "port held elsewhere");
    SyncFixture f;
    f.datagram().bound = bound;
    f.start();
    onCalibrateClicked(f.sync);
    onQueryClicked(f.sync);
    EXPECT_TRUE(f.timer.delays.empty());
    EXPECT_TRUE(f.ui.destroyRequests.empty());
    EXPECT_EQ(f.ui.windowVisible[WindowId::startWindow], true);
    EXPECT_EQ(f.state.exitCode, 0);
  }
}

}  // namespace
}  // namespace orv
