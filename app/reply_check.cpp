#include "reply_check.h"

#include "ntp_packet.h"
#include "sntp_request.h"

namespace orv {
namespace {

constexpr uint8_t kServerMode = 4;
constexpr uint8_t kOldestVersion = 1;
constexpr uint8_t kNewestVersion = 4;
constexpr uint8_t kLeapUnsynchronised = 3;
constexpr uint8_t kHighestStratum = 15;

bool fromRequestedServer(const Datagram& datagram, const LatestRequest& request) {
  return !request.address.empty() && datagram.senderAddress == request.address &&
         datagram.senderPort == kServerPort;
}

uint8_t leapIndicator(const ByteArray& packet) { return packet[0] >> 6; }
uint8_t version(const ByteArray& packet) { return (packet[0] >> 3) & 0x07; }
uint8_t mode(const ByteArray& packet) { return packet[0] & 0x07; }
uint8_t stratum(const ByteArray& packet) { return packet[kStratumAt]; }

bool sentBeforeReceived(const ByteArray& packet) {
  return timestampAt(packet, kTransmitTimestampAt) < timestampAt(packet, kReceiveTimestampAt);
}

}  // namespace

ReplyVerdict classifyReply(const Datagram& datagram, const LatestRequest& request) {
  const ByteArray& packet = datagram.data;
  if (!fromRequestedServer(datagram, request)) return ReplyVerdict::wrongSender;
  if (packet.size() < kNtpPacketSize) return ReplyVerdict::tooShort;
  if (timestampAt(packet, kOriginateTimestampAt) != request.transmitTimestamp)
    return ReplyVerdict::wrongOriginate;
  if (request.answered) return ReplyVerdict::alreadyAnswered;
  if (version(packet) < kOldestVersion || version(packet) > kNewestVersion)
    return ReplyVerdict::unknownVersion;
  if (mode(packet) != kServerMode) return ReplyVerdict::notServerMode;
  if (leapIndicator(packet) == kLeapUnsynchronised) return ReplyVerdict::serverUnsynchronised;
  if (stratum(packet) < 1 || stratum(packet) > kHighestStratum) return ReplyVerdict::badStratum;
  if (secondsAt(packet, kReceiveTimestampAt) == 0) return ReplyVerdict::zeroReceiveTime;
  if (secondsAt(packet, kTransmitTimestampAt) == 0) return ReplyVerdict::zeroTransmitTime;
  if (sentBeforeReceived(packet)) return ReplyVerdict::transmitBeforeReceive;
  return ReplyVerdict::accepted;
}

}  // namespace orv
