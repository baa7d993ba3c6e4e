#include "app/reply_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "sync_fixture.h"

namespace orv {
namespace {

const LatestRequest kRequest{kServerAddress, 0xE9A1'3C55'0F0F'7A21ull};

TEST(ClassifyReply, ValidReplyIsAccepted) {
  EXPECT_EQ(classifyReply(validReply(kRequest, 3'900'000'000u, 3'900'000'001u), kRequest),
            ReplyVerdict::accepted);
}

TEST(ClassifyReply, EachBrokenFieldGivesItsOwnReason) {
  for (const BrokenReply& row : brokenReplies()) {
    LatestRequest request = kRequest;
    Datagram reply = validReply(request, 3'900'000'000u, 3'900'000'001u);
    row.breakIt(reply, request);
    EXPECT_EQ(classifyReply(reply, request), row.verdict) << row.name;
  }
}

// Fields that a server may fill as it likes, and the bounds of what is accepted.
TEST(ClassifyReply, FieldsThatDoNotMatterAreAccepted) {
  struct Row {
    const char* name;
    std::function<void(ByteArray&)> change;
  };
  const Row rows[] = {
      {"version 1", [](ByteArray& p) { p[0] = 0x0C; }},
      {"version 2", [](ByteArray& p) { p[0] = 0x14; }},
      {"version 3", [](ByteArray& p) { p[0] = 0x1C; }},
      {"leap indicator 1", [](ByteArray& p) { p[0] = 0x64; }},
      {"leap indicator 2", [](ByteArray& p) { p[0] = 0xA4; }},
      {"stratum 1", [](ByteArray& p) { p[1] = 1; }},
      {"stratum 15", [](ByteArray& p) { p[1] = 15; }},
      {"receive fraction 0", [](ByteArray& p) { std::fill(p.begin() + 36, p.begin() + 40, 0); }},
      {"transmit fraction 0", [](ByteArray& p) { std::fill(p.begin() + 44, p.begin() + 48, 0); }},
      {"receive seconds 1", [](ByteArray& p) { std::fill(p.begin() + 32, p.begin() + 36, 0); p[35] = 1; }},
      {"poll, precision, delays, reference all set", [](ByteArray& p) { std::fill(p.begin() + 2, p.begin() + 24, 0xFF); }},
      {"a key identifier and digest after byte 47", [](ByteArray& p) { p.resize(68, 0xAB); }},
      {"transmit equal to receive", [](ByteArray& p) { std::copy(p.begin() + 32, p.begin() + 40, p.begin() + 40); }},
      // However far the server is from the local clock, a clock years out is what is corrected.
      {"server time in 1900's first minute", [](ByteArray& p) { std::fill(p.begin() + 32, p.begin() + 44, 0); p[35] = 1; p[43] = 2; }},
  };
  for (const Row& row : rows) {
    Datagram reply = validReply(kRequest, 3'900'000'000u, 3'900'000'001u);
    row.change(reply.data);
    EXPECT_EQ(classifyReply(reply, kRequest), ReplyVerdict::accepted) << row.name;
  }
}

// A stranger's datagram is told apart before its content is judged: with two faults the check
// that runs first names the reason.
TEST(ClassifyReply, FirstFailingCheckWins) {
  struct Row {
    const char* name;
    std::function<void(Datagram&, LatestRequest&)> breakBoth;
    ReplyVerdict verdict;
  };
  const Row rows[] = {
      {"wrong sender, too short", [](Datagram& r, LatestRequest&) { r.senderPort = 9; r.data.resize(10); },
       ReplyVerdict::wrongSender},
      {"too short, mode 3", [](Datagram& r, LatestRequest&) { r.data.resize(40); r.data[0] = 0x23; },
       ReplyVerdict::tooShort},
      {"wrong originate, stratum 0", [](Datagram& r, LatestRequest&) { r.data[27] ^= 1; r.data[1] = 0; },
       ReplyVerdict::wrongOriginate},
      {"mode 3, leap indicator 3", [](Datagram& r, LatestRequest&) { r.data[0] = 0xE3; },
       ReplyVerdict::notServerMode},
      {"leap indicator 3, stratum 0", [](Datagram& r, LatestRequest&) { r.data[0] = 0xE4; r.data[1] = 0; },
       ReplyVerdict::serverUnsynchronised},
      {"stratum 0, receive and transmit seconds 0",
       [](Datagram& r, LatestRequest&) { r.data[1] = 0; std::fill(r.data.begin() + 32, r.data.begin() + 48, 0); },
       ReplyVerdict::badStratum},
      {"receive and transmit seconds 0",
       [](Datagram& r, LatestRequest&) { std::fill(r.data.begin() + 32, r.data.begin() + 48, 0); },
       ReplyVerdict::zeroReceiveTime},
      // A replayed copy is told apart before its content is judged.
      {"version 0 on an answered request",
       [](Datagram& r, LatestRequest& q) { q.answered = true; r.data[0] = 0x04; },
       ReplyVerdict::alreadyAnswered},
  };
  for (const Row& row : rows) {
    LatestRequest request = kRequest;
    Datagram reply = validReply(request, 3'900'000'000u, 3'900'000'001u);
    row.breakBoth(reply, request);
    EXPECT_EQ(classifyReply(reply, request), row.verdict) << row.name;
  }
}

// Our own request reflected back by the server's address must never pass as its answer.
TEST(ClassifyReply, OwnRequestEchoedBackIsNoAnswer) {
  ByteArray request(SntpRequest.begin(), SntpRequest.end());
  Datagram echo{request, kServerAddress, 123};
  for (int i = 0; i < 8; ++i) echo.data[40 + i] = static_cast<uint8_t>(kRequest.transmitTimestamp >> (56 - 8 * i));
  EXPECT_EQ(classifyReply(echo, kRequest), ReplyVerdict::wrongOriginate);
}

}  // namespace
}  // namespace orv
