#include "app/time_reply.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "sync_fixture.h"

namespace orv {
namespace {

constexpr NtpSeconds kEra = NtpSeconds{1} << 32;

struct OffsetCase {
  const char* name;
  NtpSeconds t1, t2, t3, t4;
  int32_t offset;
};

TEST(ClockOffset, TableOfCases) {
  const OffsetCase cases[] = {
      {"server 3 s ahead", 100, 103, 104, 101, 3},
      {"sum 5 truncates to 2", 100, 103, 104, 102, 2},
      {"sum -3 truncates toward zero to -1", 100, 98, 99, 100, -1},
      {"equal clocks", 100, 100, 100, 100, 0},
      {"odd sum 7", 100, 107, 100, 100, 3},
      {"odd sum -7", 100, 93, 100, 100, -3},
      {"sum 1", 100, 101, 100, 100, 0},
      {"sum -1", 100, 99, 100, 100, 0},
      {"an hour behind, real seconds", 3'924'000'000, 3'924'003'600, 3'924'003'601, 3'924'000'001, 3600},
      {"local clock a day ahead", 3'924'086'400, 3'924'000'000, 3'924'000'000, 3'924'086'400, -86400},
      // Only the low 32 bits of the quotient are kept.
      {"quotient 2^31 wraps to the lowest int32", 0, kEra, 0, 0, INT32_MIN},
      {"quotient 2^32 + 5 keeps 5", 0, kEra + 5, kEra + 5, 0, 5},
      // From 2036 the server's seconds restart at 0 while NtpSeconds counts on.
      {"2036 rollover, server 3 s ahead", kEra + 100, 103, 103, kEra + 100, 3},
      {"2036 rollover, server 5 s behind", kEra + 100, 95, 95, kEra + 100, -5},
      {"2036 rollover, true 3.5 goes up to 4", kEra + 100, 103, 104, kEra + 100, 4},
      {"2036 rollover, true -3.5 goes up to -3", kEra + 100, 96, 97, kEra + 100, -3},
      {"sent before the rollover, answered after it: 1.5 goes up", kEra - 1, 1, 2, kEra + 1, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clockOffset(c.t1, c.t2, c.t3, c.t4), c.offset) << c.name;
  }
}

class TimeReply : public ::testing::Test, protected SyncFixture {
 protected:
  // The latest request answered at once by a server whose clock is `serverAhead` seconds ahead.
  Datagram answer(int64_t serverAhead) {
    const auto serverTime = static_cast<uint32_t>(state.requestSentAt + serverAhead);
    return validReply(state.latestRequest, serverTime, serverTime);
  }

  void arrive(const Datagram& datagram) { onTimeReply(sync, datagram); }

  Text caption(ControlId label) { return ui.caption(label).value_or("(never written)"); }
};

struct LabelCase {
  const char* name;
  DateTime localNow;
  int64_t serverAhead;
  Text serverTime;  // 标签EX1
  Text offsetText;  // 标签EX6
};

TEST_F(TimeReply, LabelsShowCorrectedTimeLocalTimeAndNegatedOffset) {
  const LabelCase cases[] = {
      {"equal clocks: 0 without a sign", localTime(2024, 5, 17, 10, 30, 0), 0,
       "2024年5月17日10时30分", "误差：0秒"},
      {"local clock behind", localTime(2024, 5, 17, 10, 30, 0), 5, "2024年5月17日10时30分5秒",
       "误差：-5秒"},
      {"local clock ahead", localTime(2024, 5, 17, 10, 30, 0), -3, "2024年5月17日10时29分57秒",
       "误差：3秒"},
      {"an hour behind", localTime(2024, 5, 17, 10, 30, 0), 3600, "2024年5月17日11时30分",
       "误差：-3600秒"},
      {"corrected to midnight shows the date alone", localTime(2024, 5, 17, 23, 59, 50), 10,
       "2024年5月18日", "误差：-10秒"},
      {"corrected to a whole hour", localTime(2024, 5, 17, 8, 59, 0), 60, "2024年5月17日9时",
       "误差：-60秒"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clock.now = c.localNow;
    startAndSend();
    arrive(answer(c.serverAhead));
    EXPECT_EQ(caption(ControlId::标签EX1), c.serverTime);
    EXPECT_EQ(caption(ControlId::标签EX2), dateTimeToText(c.localNow));  // a query sets nothing
    EXPECT_EQ(caption(ControlId::标签EX6), c.offsetText);
  }
}

// The arithmetic of the handler, T1 and T4 from the fake clock: half the lookup and round trip
// enter the offset of a query, as they should for a plain SNTP estimate.
TEST_F(TimeReply, OffsetUsesLatestT1AndArrivalAsT4) {
  startAndSend();
  clock.advance(4);  // T4 = T1 + 4
  const NtpSeconds t1 = state.requestSentAt;
  arrive(validReply(state.latestRequest, static_cast<uint32_t>(t1 + 12), static_cast<uint32_t>(t1 + 13)));
  // ((12) + (13 - 4)) / 2 = 10.5 -> 10
  EXPECT_EQ(caption(ControlId::标签EX6), "误差：-10秒");
  EXPECT_EQ(caption(ControlId::标签EX1), "2024年5月17日10时30分14秒");
}

// T4 is the arrival: read before anything else, even on a clock that runs on while the handler
// works, and the corrected time starts from a fresh reading.
TEST_F(TimeReply, ArrivalIsTheFirstReadingOfTheClock) {
  startAndSend();
  clock.secondsPerReading = 2;
  arrive(answer(10));  // T4 = T1: (10 + 10) / 2; a later T4 = T1 + 2 would give 9
  EXPECT_EQ(caption(ControlId::标签EX6), "误差：-10秒");
  EXPECT_EQ(caption(ControlId::标签EX1), "2024年5月17日10时30分12秒");
  EXPECT_EQ(caption(ControlId::标签EX2), "2024年5月17日10时30分4秒");
}

TEST_F(TimeReply, AfterTheServersSecondsWrapIn2036TheTrueOffsetIsShown) {
  clock.now = localTime(2036, 2, 7, 14, 28, 20);  // NtpSeconds 2^32 + 4
  startAndSend();
  ASSERT_EQ(state.requestSentAt, kEra + 4);
  arrive(validReply(state.latestRequest, 4 + 7, 4 + 7));
  EXPECT_EQ(caption(ControlId::标签EX6), "误差：-7秒");
  EXPECT_EQ(caption(ControlId::标签EX1), "2036年2月7日14时28分27秒");
}

TEST_F(TimeReply, QueryNeverTouchesTheClock) {
  startAndSend();
  arrive(answer(30));
  EXPECT_TRUE(clock.setCalls.empty());
  EXPECT_EQ(caption(ControlId::标签EX2), "2024年5月17日10时30分");
}

TEST_F(TimeReply, CalibrationSetsTheClockToTheCorrectedTime) {
  startAndSend();
  press(onCalibrateClicked);
  arrive(answer(30));
  ASSERT_EQ(clock.setCalls.size(), 1u);
  EXPECT_EQ(dateTimeToText(clock.setCalls[0]), "2024年5月17日10时30分30秒");
  // The local time is read again after the set.
  EXPECT_EQ(caption(ControlId::标签EX2), "2024年5月17日10时30分30秒");
  EXPECT_EQ(caption(ControlId::标签EX1), "2024年5月17日10时30分30秒");
}

TEST_F(TimeReply, RefusedSetStillShowsCorrectedAndUnchangedLocalTime) {
  clock.setAllowed = false;
  startAndSend();
  press(onCalibrateClicked);
  arrive(answer(30));
  EXPECT_EQ(clock.setCalls.size(), 1u);
  EXPECT_EQ(caption(ControlId::标签EX1), "2024年5月17日10时30分30秒");
  EXPECT_EQ(caption(ControlId::标签EX2), "2024年5月17日10时30分");
  EXPECT_EQ(caption(ControlId::标签EX6), "误差：-30秒");
}

// The flag and T1 are those of the latest send; only its answer is taken.
TEST(TimeReplyAfterTwoSends, LatestSendDecidesFlagAndT1) {
  struct Case {
    const char* name;
    void (*first)(SyncContext&);
    void (*second)(SyncContext&);
    bool clockSet;
  };
  const Case cases[] = {
      {"query, then calibrate", onQueryClicked, onCalibrateClicked, true},
      {"calibrate, then query", onCalibrateClicked, onQueryClicked, false},
      {"calibrate twice", onCalibrateClicked, onCalibrateClicked, true},
      {"query twice", onQueryClicked, onQueryClicked, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SyncFixture f;
    f.startAndSend();
    f.press(c.first);
    f.clock.advance(20);  // the second send's T1 is 20 s later than the first's
    f.press(c.second);
    // The server is 7 s ahead; measured against the first T1 it would read 17.
    const NtpSeconds t1 = f.state.requestSentAt;
    onTimeReply(f.sync, validReply(f.state.latestRequest, static_cast<uint32_t>(t1 + 7),
                                   static_cast<uint32_t>(t1 + 7)));
    EXPECT_EQ(f.ui.caption(ControlId::标签EX6), "误差：-7秒");
    EXPECT_EQ(f.clock.setCalls.size(), c.clockSet ? 1u : 0u);
  }
}

TEST_F(TimeReply, AnswerToAnEarlierRequestIsDroppedOnceANewOneLeft) {
  startAndSend();
  const Datagram answerToFirst = answer(5);
  press(onCalibrateClicked);
  arrive(answerToFirst);
  EXPECT_FALSE(ui.caption(ControlId::标签EX6).has_value());
  EXPECT_TRUE(clock.setCalls.empty());

  arrive(answer(5));
  EXPECT_EQ(caption(ControlId::标签EX6), "误差：-5秒");
  EXPECT_EQ(clock.setCalls.size(), 1u);
}

// One request, one answer: measured against the clock it has just corrected, a copy would
// undo half of the correction (an hour's step, then back by half an hour).
TEST_F(TimeReply, CopiesOfAnAppliedAnswerChangeNothing) {
  startAndSend();
  press(onCalibrateClicked);
  const Datagram reply = answer(3600);
  arrive(reply);
  ASSERT_EQ(clock.setCalls.size(), 1u);
  ui.journal.clear();
  for (int copy = 0; copy < 3; ++copy) {
    clock.advance(2);  // back to back, or replayed later
    arrive(reply);
  }
  EXPECT_EQ(clock.setCalls.size(), 1u);
  EXPECT_TRUE(ui.journal.empty());
  EXPECT_EQ(caption(ControlId::标签EX6), "误差：-3600秒");
}

// Spending an answer spends only its request: whatever is sent next is answered as usual.
TEST_F(TimeReply, NextRequestAfterAnAnsweredOneIsAnsweredNormally) {
  struct Case {
    const char* name;
    void (*next)(SyncContext&);
    size_t clockSets;
  };
  const Case cases[] = {
      {"calibrate after a calibration", onCalibrateClicked, 2},
      {"query after a calibration", onQueryClicked, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SyncFixture f;
    f.startAndSend();
    f.press(onCalibrateClicked);
    const auto answerNow = [&f](int64_t ahead) {
      const auto serverTime = static_cast<uint32_t>(f.state.requestSentAt + ahead);
      return validReply(f.state.latestRequest, serverTime, serverTime);
    };
    onTimeReply(f.sync, answerNow(5));
    f.press(c.next);
    EXPECT_FALSE(f.state.latestRequest.answered);
    onTimeReply(f.sync, answerNow(8));
    EXPECT_EQ(f.ui.caption(ControlId::标签EX6), "误差：-8秒");
    EXPECT_EQ(f.clock.setCalls.size(), c.clockSets);
  }
}

// A dropped datagram does not spend the request: the real answer after it is still taken.
TEST_F(TimeReply, DroppedDatagramLeavesTheRequestOpen) {
  startAndSend();
  Datagram forged = answer(5);
  forged.data[0] = 0x3C;  // version 7
  arrive(forged);
  EXPECT_FALSE(state.latestRequest.answered);
  arrive(answer(5));
  EXPECT_EQ(caption(ControlId::标签EX6), "误差：-5秒");
}

// The quiet run's answer arriving three times asks for one step and one close.
TEST_F(TimeReply, QuietRunAppliesOneOfThreeCopies) {
  startAndSend("Orvendal.exe /q");
  const Datagram reply = answer(3600);
  for (int copy = 0; copy < 3; ++copy) arrive(reply);
  EXPECT_EQ(clock.setCalls.size(), 1u);
  EXPECT_EQ(ui.destroyRequests.size(), 1u);
}

TEST_F(TimeReply, QuietModeClosesAfterTheLabelsAndStillWritesTheOffset) {
  startAndSend("Orvendal.exe /q");
  ui.journal.clear();
  arrive(answer(5));
  const std::vector<std::string> expected = {
      "setCaption startWindow 标签EX1",
      "setCaption startWindow 标签EX2",
      "destroyWindow startWindow",
      "setCaption startWindow 标签EX6",
  };
  EXPECT_EQ(ui.journal, expected);
  EXPECT_EQ(clock.setCalls.size(), 1u);
  EXPECT_EQ(caption(ControlId::标签EX6), "误差：-5秒");
}

TEST_F(TimeReply, WindowedRunNeverClosesItself) {
  startAndSend();
  press(onCalibrateClicked);
  arrive(answer(5));
  EXPECT_TRUE(ui.destroyRequests.empty());
}

// Dropped datagrams leave no trace, even in the quiet calibrating run where an applied one
// would set the clock and end the run; that run keeps waiting.
TEST(TimeReplyDropped, DroppedDatagramChangesNothing) {
  for (const BrokenReply& row : brokenReplies()) {
    SCOPED_TRACE(row.name);
    SyncFixture f;
    f.startAndSend("Orvendal.exe /q");
    f.ui.journal.clear();
    const NtpSeconds t1 = f.state.requestSentAt;
    Datagram reply = validReply(f.state.latestRequest, static_cast<uint32_t>(t1 + 9),
                                static_cast<uint32_t>(t1 + 9));
    row.breakIt(reply, f.state.latestRequest);
    onTimeReply(f.sync, reply);
    EXPECT_TRUE(f.ui.journal.empty());
    EXPECT_TRUE(f.clock.setCalls.empty());
  }
}

}  // namespace
}  // namespace orv
