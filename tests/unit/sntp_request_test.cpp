#include "app/sntp_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "app/ntp_time.h"
#include "sync_fixture.h"

namespace orv {
namespace {

class SntpRequestSend : public ::testing::Test, protected SyncFixture {
 protected:
  void SetUp() override {
    start();
    datagram().sent.clear();
    datagram().lookups.clear();
  }
};

TEST_F(SntpRequestSend, RequestIsTheTemplateWithAFreshTransmitTimestamp) {
  random.scripted = {0x0123456789ABCDEFull};
  onCalibrateClicked(sync);
  ASSERT_EQ(datagram().sent.size(), 1u);
  ByteArray expected(48, 0);
  expected[0] = 0x1B;
  const uint8_t stamp[] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  std::copy(std::begin(stamp), std::end(stamp), expected.begin() + 40);
  EXPECT_EQ(datagram().sent[0].data, expected);
  EXPECT_EQ(state.latestRequest.transmitTimestamp, 0x0123456789ABCDEFull);
}

TEST_F(SntpRequestSend, GoesToTheResolvedServerPort123FromPort2848) {
  onQueryClicked(sync);
  ASSERT_EQ(datagram().sent.size(), 1u);
  EXPECT_EQ(datagram().lookups, std::vector<Text>{"ntp.tencent.com"});
  EXPECT_EQ(datagram().sent[0].address, kServerAddress);
  EXPECT_EQ(datagram().sent[0].port, 123);
  EXPECT_EQ(datagram().sent[0].fromPort, 2848);
  EXPECT_EQ(state.latestRequest.address, kServerAddress);
}

TEST_F(SntpRequestSend, EverySendResolvesAnewAndCarriesANewTimestamp) {
  onQueryClicked(sync);
  onCalibrateClicked(sync);
  onQueryClicked(sync);
  ASSERT_EQ(datagram().sent.size(), 3u);
  EXPECT_EQ(datagram().lookups.size(), 3u);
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
    onQueryClicked(sync);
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
  onCalibrateClicked(sync);
  EXPECT_EQ(state.setClockOnReply, 1);
  onQueryClicked(sync);
  EXPECT_EQ(state.setClockOnReply, 0);
}

// With a resolver that takes a second, a query's T1 is taken before it and a calibration's after.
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
  datagram().duringLookup = [this] { clock.advance(1); };
  for (const auto& c : cases) {
    const NtpSeconds before = ntpSecondsNow(clock, state.ntpEpoch);
    c.send(sync);
    EXPECT_EQ(state.requestSentAt, before + c.t1AfterStart) << c.name;
  }
}

// No broadcast and no guess: the request does not leave, and no answer from anyone is taken.
TEST_F(SntpRequestSend, UnresolvedServerSendsNothing) {
  datagram().hostAddresses.clear();
  onCalibrateClicked(sync);
  EXPECT_TRUE(datagram().sent.empty());
  EXPECT_EQ(datagram().lookups.size(), 1u);
  EXPECT_TRUE(state.latestRequest.address.empty());
  EXPECT_EQ(state.setClockOnReply, 1);

  Datagram reply = validReply(LatestRequest{kServerAddress, state.latestRequest.transmitTimestamp},
                              static_cast<uint32_t>(state.requestSentAt),
                              static_cast<uint32_t>(state.requestSentAt));
  EXPECT_EQ(classifyReply(reply, state.latestRequest), ReplyVerdict::wrongSender);
}

}  // namespace
}  // namespace orv
