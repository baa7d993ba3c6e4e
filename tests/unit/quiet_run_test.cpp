#include "app/quiet_run.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "app/time_reply.h"
#include "sync_fixture.h"

namespace orv {
namespace {

constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

// A quiet run on fakes whose wall clock keeps in step with the timer's steady time. Each lookup
// is answered `lookupMs` after it was asked for, from the fake's script of names, and the run is
// played out event by event: a lookup's answer or a wake-up, whichever comes first.
struct PlayedQuietRun : SyncFixture {
  PlayedQuietRun() {
    timer.onAdvance = [this](uint64_t elapsed) { clock.advance(static_cast<int64_t>(elapsed / 1000)); };
  }

  void startQuiet() {
    startedAt = timer.now;
    start("Orvendal.exe /q");
    note();
  }

  // Plays the run on until nothing is armed and no lookup is out, answers to abandoned lookups
  // included. At a tie the lookup answers first: the harder case for an end that must come
  // before any late request.
  void runToTheEnd() {
    for (int events = 0; events < 100; ++events) {
      const size_t lookup = datagram().oldestLookupOut();
      const uint64_t answerAt = lookup < askedAt.size() ? askedAt[lookup] + lookupMs : kNever;
      const uint64_t wakeAt = timer.armed() ? timer.dueAt : kNever;
      if (answerAt == kNever && wakeAt == kNever) return;
      if (answerAt <= wakeAt) {
        timer.advanceTo(answerAt);
        datagram().answerLookup(lookup, datagram().scriptedAddress(kTimeServerName));
      } else {
        timer.fire();
      }
      note();
    }
    FAIL() << "the run never ended";
  }

  // Delivers the answers of the lookups out now, as the event loop would.
  void answerLookups() {
    datagram().answerLookups();
    note();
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

  uint64_t lookupMs = 0;  // how long each lookup takes to answer
  uint64_t startedAt = 0;
  uint64_t endedAt = kNever;     // when the run asked its window to close, since it started
  std::vector<uint64_t> sentAt;  // when each request left, since the run started
  std::vector<uint64_t> askedAt;  // steady time each lookup was asked for

  // Writes down when each new lookup was asked for, each request left and the run ended.
  void note() {
    while (askedAt.size() < datagram().lookups.size()) askedAt.push_back(timer.now);
    while (sentAt.size() < datagram().sent.size()) sentAt.push_back(timer.now - startedAt);
    if (endedAt == kNever && !ui.destroyRequests.empty()) endedAt = timer.now - startedAt;
  }
};

class QuietRunSchedule : public ::testing::Test, protected PlayedQuietRun {};

// However long the lookups take, requests leave only while the run lasts and never closer than
// 15 s, the run ends at 60 s exactly, and a lookup still out then never sends.
TEST(QuietRunLookups, OfAnyLengthNeitherCrowdTheRequestsNorStretchTheRun) {
  struct Case {
    uint64_t lookupMs;
    std::vector<uint64_t> requests;
    size_t lookups;
  };
  const Case cases[] = {
      {0, {0, 15'000, 30'000, 45'000}, 4},
      // The third lookup answers at 60 s, in the same moment as the end: too late.
      {10'000, {10'000, 35'000}, 3},
      {11'000, {11'000, 37'000}, 3},
      {20'000, {20'000, 55'000}, 2},
      {70'000, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lookups of " << c.lookupMs << " ms");
    PlayedQuietRun run;
    run.lookupMs = c.lookupMs;
    run.startQuiet();
    run.runToTheEnd();
    EXPECT_EQ(run.sentAt, c.requests);
    EXPECT_EQ(run.datagram().lookups.size(), c.lookups);
    EXPECT_EQ(run.endedAt, 60'000u);
    for (size_t i = 1; i < run.sentAt.size(); ++i)
      EXPECT_GE(run.sentAt[i] - run.sentAt[i - 1], 15'000u);
    run.expectGaveUp();
  }
}

TEST_F(QuietRunSchedule, SilentServerGetsFourFreshRequestsThenTheRunEndsWithOne) {
  startQuiet();
  runToTheEnd();
  EXPECT_EQ(sentAt, (std::vector<uint64_t>{0, 15'000, 30'000, 45'000}));
  expectGaveUp();
  // Each request looked the name up again and carried a timestamp of its own.
  EXPECT_EQ(datagram().lookups.size(), 4u);
  std::set<ByteArray> requests;
  for (const auto& sent : datagram().sent) requests.insert(sent.data);
  EXPECT_EQ(requests.size(), 4u);
}

// Nothing leaves before the lookup answers, and the run waits for it however long it takes.
TEST_F(QuietRunSchedule, RequestLeavesWhenItsLookupAnswers) {
  startQuiet();
  EXPECT_EQ(datagram().lookupsOut(), 1u);
  EXPECT_TRUE(datagram().sent.empty());
  EXPECT_EQ(timer.dueAt - startedAt, 60'000u);
  answerLookups();
  EXPECT_EQ(datagram().sent.size(), 1u);
  EXPECT_EQ(timer.dueAt - startedAt, 15'000u);
}

TEST_F(QuietRunSchedule, AnswerToTheSecondRequestIsAppliedOnceAndTheRunEndsWithZero) {
  startQuiet();
  answerLookups();
  const Datagram toTheFirst = answer(3600);
  ASSERT_TRUE(timer.fire());
  answerLookups();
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

// The first request's answer comes while the second attempt's lookup is out: it still counts,
// and the lookup, when it answers, sends nothing.
TEST_F(QuietRunSchedule, AnswerWhileTheNextLookupIsOutEndsTheRunAndTheLookupSendsNothing) {
  startQuiet();
  answerLookups();
  ASSERT_TRUE(timer.fire());
  ASSERT_EQ(datagram().lookupsOut(), 1u);
  onTimeReply(sync, answer(-20));
  EXPECT_EQ(state.exitCode, kExitClockSet);
  EXPECT_EQ(clock.setCalls.size(), 1u);
  answerLookups();
  EXPECT_EQ(datagram().sent.size(), 1u);
  EXPECT_FALSE(timer.armed());
}

// A network that comes up after the start: the first lookup finds nothing and nothing leaves;
// the next attempt, fifteen seconds on, resolves the name and is answered.
TEST_F(QuietRunSchedule, NameThatResolvesLaterIsAskedAgainAndAnswered) {
  datagram().hostAddresses.clear();
  startQuiet();
  answerLookups();
  EXPECT_TRUE(datagram().sent.empty());
  EXPECT_TRUE(state.latestRequest.address.empty());

  datagram().hostAddresses[kTimeServerName] = kServerAddress;
  ASSERT_TRUE(timer.fire());
  EXPECT_EQ(timer.now - startedAt, 15'000u);
  answerLookups();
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
  EXPECT_TRUE(datagram().sent.empty());
  EXPECT_EQ(endedAt, 60'000u);
  expectGaveUp();
}

// A system timer may wake a little early; no attempt starts before its time.
TEST_F(QuietRunSchedule, EarlyWakeUpSleepsTheRest) {
  startQuiet();
  answerLookups();
  ASSERT_TRUE(timer.fireAt(startedAt + 14'990));
  EXPECT_EQ(datagram().lookups.size(), 1u);
  EXPECT_EQ(timer.delays.back(), 10u);
  ASSERT_TRUE(timer.fire());
  EXPECT_EQ(datagram().lookups.size(), 2u);
  EXPECT_EQ(timer.now - startedAt, 15'000u);
}

// An answer that comes after the run gave up, while its window closes, sets nothing.
TEST_F(QuietRunSchedule, AnswerAfterGivingUpChangesNothing) {
  startQuiet();
  answerLookups();
  while (datagram().sent.size() < 4) {
    ASSERT_TRUE(timer.fire());
    answerLookups();
  }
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
  EXPECT_TRUE(datagram().lookups.empty());
  EXPECT_TRUE(timer.delays.empty());
  expectGaveUp();
}

// With no timer the run could never end on its own: it ends at once instead of living on.
TEST_F(QuietRunSchedule, TimerThatCannotBeArmedEndsTheRunAtOnceWithOne) {
  timer.refuseArming = true;
  startQuiet();
  EXPECT_TRUE(datagram().lookups.empty());
  expectGaveUp();
}

// Asked to close from outside before an answer was applied (a log-off script's taskkill), the
// run ends with what says that the clock was not set.
TEST_F(QuietRunSchedule, ClosedFromOutsideBeforeAnAnswerReportsOne) {
  startQuiet();
  answerLookups();
  EXPECT_EQ(state.exitCode, kExitGaveUp);
  onTimeReply(sync, answer(5));
  EXPECT_EQ(state.exitCode, kExitClockSet);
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
    f.datagram().answerLookups();
    EXPECT_TRUE(f.timer.delays.empty());
    EXPECT_TRUE(f.ui.destroyRequests.empty());
    EXPECT_EQ(f.ui.windowVisible[WindowId::startWindow], true);
    EXPECT_EQ(f.state.exitCode, 0);
  }
}

}  // namespace
}  // namespace orv
