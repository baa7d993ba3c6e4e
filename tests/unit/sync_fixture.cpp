#include "sync_fixture.h"

namespace orv {
namespace {

void put32(ByteArray& packet, size_t at, uint32_t value) {
  packet[at] = static_cast<uint8_t>(value >> 24);
  packet[at + 1] = static_cast<uint8_t>(value >> 16);
  packet[at + 2] = static_cast<uint8_t>(value >> 8);
  packet[at + 3] = static_cast<uint8_t>(value);
}

// Rows that break one field of the reply itself.
auto setFirstByte(uint8_t value) {
  return [value](Datagram& reply, LatestRequest&) { reply.data[0] = value; };
}
auto setStratum(uint8_t value) {
  return [value](Datagram& reply, LatestRequest&) { reply.data[1] = value; };
}
auto set32(size_t at, uint32_t value) {
  return [at, value](Datagram& reply, LatestRequest&) { put32(reply.data, at, value); };
}
uint32_t get32(const ByteArray& packet, size_t at) {
  return uint32_t{packet[at]} << 24 | uint32_t{packet[at + 1]} << 16 | uint32_t{packet[at + 2]} << 8 |
         packet[at + 3];
}
// The transmit timestamp put `seconds` and `fraction` away from the receive timestamp.
auto transmitFromReceive(int32_t seconds, uint32_t fraction) {
  return [seconds, fraction](Datagram& reply, LatestRequest&) {
    put32(reply.data, 40, get32(reply.data, 32) + static_cast<uint32_t>(seconds));
    put32(reply.data, 44, fraction);
  };
}
auto resize(size_t size) {
  return [size](Datagram& reply, LatestRequest&) { reply.data.resize(size); };
}

}  // namespace

Datagram validReply(const LatestRequest& request, uint32_t receiveSeconds, uint32_t transmitSeconds) {
  Datagram reply{ByteArray(48, 0), request.address, 123};
  reply.data[0] = 0x24;  // leap indicator 0, version 4, mode 4
  reply.data[1] = 2;
  put32(reply.data, 24, static_cast<uint32_t>(request.transmitTimestamp >> 32));
  put32(reply.data, 28, static_cast<uint32_t>(request.transmitTimestamp));
  put32(reply.data, 32, receiveSeconds);
  put32(reply.data, 36, 0x40000000);
  put32(reply.data, 40, transmitSeconds);
  put32(reply.data, 44, 0x80000000);
  return reply;
}

const std::vector<BrokenReply>& brokenReplies() {
  static const std::vector<BrokenReply> rows = {
      {"another sender address", [](Datagram& r, LatestRequest&) { r.senderAddress = "127.0.0.2"; },
       ReplyVerdict::wrongSender},
      {"another sender port", [](Datagram& r, LatestRequest&) { r.senderPort = 124; },
       ReplyVerdict::wrongSender},
      {"sender port of our own socket", [](Datagram& r, LatestRequest&) { r.senderPort = 2848; },
       ReplyVerdict::wrongSender},
      {"no sender", [](Datagram& r, LatestRequest&) { r.senderAddress.clear(); },
       ReplyVerdict::wrongSender},
      {"latest lookup failed, so no request left",
       [](Datagram& r, LatestRequest& q) { q.address.clear(); r.senderAddress.clear(); },
       ReplyVerdict::wrongSender},
      {"47 bytes", resize(47), ReplyVerdict::tooShort},
      {"44 bytes: no transmit fraction", resize(44), ReplyVerdict::tooShort},
      {"24 bytes", resize(24), ReplyVerdict::tooShort},
      {"empty", resize(0), ReplyVerdict::tooShort},
      {"originate seconds off by one",
       [](Datagram& r, LatestRequest& q) { put32(r.data, 24, static_cast<uint32_t>((q.transmitTimestamp >> 32) + 1)); },
       ReplyVerdict::wrongOriginate},
      {"originate fraction off by one",
       [](Datagram& r, LatestRequest& q) { put32(r.data, 28, static_cast<uint32_t>(q.transmitTimestamp) + 1); },
       ReplyVerdict::wrongOriginate},
      {"originate zero", [](Datagram& r, LatestRequest&) { put32(r.data, 24, 0); put32(r.data, 28, 0); },
       ReplyVerdict::wrongOriginate},
      {"originate halves swapped",
       [](Datagram& r, LatestRequest& q) {
         put32(r.data, 24, static_cast<uint32_t>(q.transmitTimestamp));
         put32(r.data, 28, static_cast<uint32_t>(q.transmitTimestamp >> 32));
       },
       ReplyVerdict::wrongOriginate},
      {"answer already applied: a duplicate or replay",
       [](Datagram&, LatestRequest& q) { q.answered = true; }, ReplyVerdict::alreadyAnswered},
      {"version 0", setFirstByte(0x04), ReplyVerdict::unknownVersion},
      {"version 5", setFirstByte(0x2C), ReplyVerdict::unknownVersion},
      {"version 7", setFirstByte(0x3C), ReplyVerdict::unknownVersion},
      {"mode 3: a client request", setFirstByte(0x23), ReplyVerdict::notServerMode},
      {"mode 5: broadcast", setFirstByte(0x25), ReplyVerdict::notServerMode},
      {"mode 0", setFirstByte(0x20), ReplyVerdict::notServerMode},
      {"mode 7", setFirstByte(0x27), ReplyVerdict::notServerMode},
      {"leap indicator 3: unsynchronised", setFirstByte(0xE4), ReplyVerdict::serverUnsynchronised},
      {"stratum 0: kiss-o'-death", setStratum(0), ReplyVerdict::badStratum},
      {"stratum 16", setStratum(16), ReplyVerdict::badStratum},
      {"stratum 255", setStratum(255), ReplyVerdict::badStratum},
      {"receive seconds 0", set32(32, 0), ReplyVerdict::zeroReceiveTime},
      {"transmit seconds 0", set32(40, 0), ReplyVerdict::zeroTransmitTime},
      {"transmit a second before receive", transmitFromReceive(-1, 0x80000000),
       ReplyVerdict::transmitBeforeReceive},
      {"transmit in the second of receive, before it", transmitFromReceive(0, 0x3FFFFFFF),
       ReplyVerdict::transmitBeforeReceive},
      {"transmit a day before receive", transmitFromReceive(-86400, 0x80000000),
       ReplyVerdict::transmitBeforeReceive},
  };
  return rows;
}

}  // namespace orv
