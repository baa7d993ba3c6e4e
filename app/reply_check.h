#pragma once
// Decides whether a datagram is the answer to our latest request and carries a usable time.
#include "../platform/datagram.h"
#include "sync_state.h"

namespace orv {

// Accepted, or the first reason a datagram is not, in the order the checks run. The first four
// are what a stranger can trip (ignore it and keep waiting); the rest mean the server's answer
// is unusable.
enum class ReplyVerdict {
  accepted,
  wrongSender,             // not from the address the latest request went to, port 123
  tooShort,                // less than a whole 48-byte packet
  wrongOriginate,          // does not echo the latest request's transmit timestamp
  alreadyAnswered,         // a duplicate or replay of the answer already applied
  unknownVersion,          // version other than 1 to 4
  notServerMode,           // mode other than 4
  serverUnsynchronised,    // leap indicator 3
  badStratum,              // 0 (a kiss-o'-death answer) or above 15
  zeroReceiveTime,         // a server that does not know the time zeroes its timestamps
  zeroTransmitTime,
  transmitBeforeReceive,   // sent before it was received: no real exchange looks like that
};

ReplyVerdict classifyReply(const Datagram& datagram, const LatestRequest& request);

}  // namespace orv
