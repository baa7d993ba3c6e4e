#include "app/sntp_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "app/ntp_time.h"
#include "app/time_reply.h"
#include "sync_fixture.h"

namespace orv {
namespace {

class SntpRequestSend : public ::testing::Test, protected SyncFixture {
 protected:
  void SetUp() override {
    startAndSend();
    datagram().sent.clear();
  }
  // The names looked up since the window's own query.
  std::vector<Text> newLookups() const {
    return std::vector<Text>(ui.datagramControl.lookups.begin() + 1, ui.datagramControl.lookups.end());
  }
};

TEST_F(SntpRequestSend, RequestIsTheTemplateWithAFreshTransmitTimestamp) {
  random.scripted = {0x0123456789ABCDEFull};
  press(onCalibrateClicked);
  ASSERT_EQ(datagram().sent.size(), 1u);
  ByteArray expected(48, 0);
  expected[0] = 0x1B;
  const uint8_t stamp[] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  std::copy(std::begin(stamp), std::end(stamp), expected.begin() + 40);
  EXPECT_EQ(datagram().sent[0].data, expected);
  EXPECT_EQ(state.latestRequest.transmitTimestamp, 0x0123456789ABCDEFull);
}

TEST_F(SntpRequestSend, GoesToTheResolvedServerPort123FromPort2848) {
  press(onQueryClicked);
  ASSERT_EQ(datagram().sent.size(), 1u);
  EXPECT_EQ(newLookups(), std::vector<Text>{"ntp.tencent.com"});
  EXPECT_EQ(datagram().sent[0].address, kServerAddress);
  EXPECT_EQ(datagram().sent[0].port, 123);
  EXPECT_EQ(datagram().sent[0].fromPort, 2848);
  EXPECT_EQ(state.latestRequest.address, kServerAddress);
}

TEST_F(SntpRequestSend, EverySendResolvesAnewAndCarriesANewTimestamp) {
  press(onQueryClicked);
  press(onCalibrateClicked);
  press(onQueryClicked);
  ASSERT_EQ(datagram().sent.size(), 3u);
  EXPECT_EQ(newLookups().size(), 3u);
  const auto stampOf = [](const ByteArray& d) { return ByteArray(d.begin() + 40, d.end()); };
  EXPECT_NE(stampOf(datagram().sent[0].data), stampOf(datagram().sent[1].data));
  EXPECT_NE(stampOf(datagram().sent[1].data), stampOf(datagram().sent[2].data));
  for (const auto& sent : datagram().sent) {
    EXPECT_EQ(ByteArray(sent.data.begin(), sent.data.begin() + 40),
              ByteArray(SntpRequest.begin(), SntpRequest.begin() + 40));
  }
}

// A server reads a zero timestamp as "not set", so neither half may go out as zero; the other
// half keeps its random bits.
TEST_F(SntpRequestSend, NeitherHalfOfTheTimestampIsZero) {
  const uint64_t draws[] = {0, 0x00000000'9ABCDEF0ull, 0x12345678'00000000ull, 0x00000000'00000001ull,
                            0x00000001'00000000ull};
  for (const uint64_t draw : draws) {
    random.scripted = {draw};
    press(onQueryClicked);
    const uint64_t stamp = state.latestRequest.transmitTimestamp;
    EXPECT_NE(stamp >> 32, 0u) << std::hex << draw;
    EXPECT_NE(stamp & 0xFFFFFFFF, 0u) << std::hex << draw;
    if (draw >> 32) {
      EXPECT_EQ(stamp >> 32, draw >> 32) << std::hex << draw;
    }
    if (draw & 0xFFFFFFFF) {
      EXPECT_EQ(stamp & 0xFFFFFFFF, draw & 0xFFFFFFFF) << std::hex << draw;
    }
    EXPECT_EQ(timestampAt(datagram().sent.back().data, 40), stamp);
  }
}

TEST_F(SntpRequestSend, FlagsOfTheTwoSenders) {
  press(onCalibrateClicked);
  EXPECT_EQ(state.setClockOnReply, 1);
  press(onQueryClicked);
  EXPECT_EQ(state.setClockOnReply, 0);
}

// With a lookup that takes a second, a query's T1 is taken before it and a calibration's after.
TEST_F(SntpRequestSend, QueryTakesT1BeforeTheLookupCalibrationAfter) {
  struct Case {
    const char* name;
    void (*send)(SyncContext&);
    int64_t t1AfterStart;
  };
  const Case cases[] = {
      {"query", sendQueryRequest, 0},
      {"calibration", sendCalibrateRequest, 1},
  };
  for (const auto& c : cases) {
    const NtpSeconds before = ntpSecondsNow(clock, state.ntpEpoch);
    c.send(sync);
    clock.advance(1);
    datagram().answerLookups();
    EXPECT_EQ(state.requestSentAt, before + c.t1AfterStart) << c.name;
  }
}

// No broadcast and no guess: the request does not leave, and no answer from anyone is taken.
TEST_F(SntpRequestSend, UnresolvedServerSendsNothing) {
  datagram().hostAddresses.clear();
  press(onCalibrateClicked);
  EXPECT_TRUE(datagram().sent.empty());
  EXPECT_EQ(newLookups().size(), 1u);
  EXPECT_TRUE(state.latestRequest.address.empty());
  EXPECT_EQ(state.setClockOnReply, 1);

  Datagram reply = validReply(LatestRequest{kServerAddress, state.latestRequest.transmitTimestamp},
                              static_cast<uint32_t>(state.requestSentAt),
                              static_cast<uint32_t>(state.requestSentAt));
  EXPECT_EQ(classifyReply(reply, state.latestRequest), ReplyVerdict::wrongSender);
}

// The window never waits for a lookup, so the user may press again while one is out. The
// presses share that lookup, and the newest press alone sends when it answers: one request, one
// answer, one clock step.
TEST_F(SntpRequestSend, SeveralPressesWhileALookupIsOutSendOnceAndSetTheClockOnce) {
  for (int presses = 0; presses < 5; ++presses) onCalibrateClicked(sync);
  EXPECT_EQ(newLookups().size(), 1u);
  datagram().answerLookups();
  ASSERT_EQ(datagram().sent.size(), 1u);

  const auto serverTime = static_cast<uint32_t>(state.requestSentAt + 30);
  const Datagram reply = validReply(state.latestRequest, serverTime, serverTime);
  onTimeReply(sync, reply);
  onTimeReply(sync, reply);
  EXPECT_EQ(clock.setCalls.size(), 1u);

  // The next press looks the name up again.
  press(onQueryClicked);
  EXPECT_EQ(newLookups().size(), 2u);
}

// The newest press decides what the request is, with its own T1.
TEST_F(SntpRequestSend, NewestPressWhileALookupIsOutDecidesTheRequest) {
  onCalibrateClicked(sync);
  clock.advance(3);
  const NtpSeconds queriedAt = ntpSecondsNow(clock, state.ntpEpoch);
  onQueryClicked(sync);
  clock.advance(2);
  datagram().answerLookups();
  ASSERT_EQ(datagram().sent.size(), 1u);
  EXPECT_EQ(state.setClockOnReply, 0);
  EXPECT_EQ(state.requestSentAt, queriedAt);
}

// A query's answer that arrives while a calibration's lookup is out answers a query: it is shown
// and does not set the clock.
TEST_F(SntpRequestSend, AnswerArrivingWhileALookupIsOutCountsAsWhatItAnswers) {
  press(onQueryClicked);
  const NtpSeconds queriedAt = state.requestSentAt;
  onCalibrateClicked(sync);
  ASSERT_EQ(datagram().lookupsOut(), 1u);
  const auto serverTime = static_cast<uint32_t>(queriedAt + 30);
  onTimeReply(sync, validReply(state.latestRequest, serverTime, serverTime));
  EXPECT_TRUE(clock.setCalls.empty());
  EXPECT_EQ(ui.caption(ControlId::标签EX6), "误差：-30秒");
}

// A window started while another run held the port asks for it again at every press, and is
// heard once that run has let it go.
TEST(PortTakenAtStart, EachPressTriesThePortAgainAndSendsOnceItIsFree) {
  SyncFixture f;
  bool otherRunHoldsThePort = true;
  f.datagram().portFree = [&] { return !otherRunHoldsThePort; };
  f.startAndSend();
  EXPECT_FALSE(f.datagram().isBound());
  EXPECT_TRUE(f.datagram().sent.empty());

  f.press(onQueryClicked);
  EXPECT_EQ(f.datagram().portWrites, (std::vector<int>{2848, 2848}));
  EXPECT_TRUE(f.datagram().sent.empty());

  otherRunHoldsThePort = false;
  for (const auto handler : {onQueryClicked, onCalibrateClicked}) f.press(handler);
  EXPECT_TRUE(f.datagram().isBound());
  // Bound once: a bound socket is kept, not bound anew at the next press.
  EXPECT_EQ(f.datagram().portWrites, (std::vector<int>{2848, 2848, 2848}));
  ASSERT_EQ(f.datagram().sent.size(), 2u);
  EXPECT_EQ(f.datagram().sent[0].fromPort, 2848);
}

}  // namespace
}  // namespace orv
