#pragma once
// The program-wide variables that the start window's handlers share on the user-interface thread.
#include <cstdint>
#include <functional>

#include "../platform/date_time.h"
#include "../platform/text.h"

namespace orv {

// Whole seconds since 1900-01-01 00:00:00 UTC; a plain count, not reduced modulo 2^32.
using NtpSeconds = int64_t;

// What a reply has to echo to count as the answer to the request we sent last.
struct LatestRequest {
  // Where it went; empty when no request has left (none yet, or the lookup failed).
  Text address;
  // Its transmit timestamp: 32-bit seconds then 32-bit fraction, as they stand on the wire.
  uint64_t transmitTimestamp = 0;
  // Set once an answer has been applied: one request, one answer. A copy of it measured
  // against the clock it has just corrected would undo half of the correction.
  bool answered = false;
};

// Where a quiet run stands, on the timer's steady milliseconds.
struct QuietRun {
  uint64_t startedAt = 0;
  uint64_t lastSentAt = 0;  // when the latest attempt's lookup ended and its request left
  int attempts = 0;         // lookups started
};

struct SyncState {
  int32_t setClockOnReply = 0;
  int32_t quitAfterReply = 0;
  NtpSeconds requestSentAt = 0;  // T1 of the latest send
  DateTime ntpEpoch;             // 1900-01-01 00:00:00 as a local date-time
  ByteArray requestBuffer;       // empty: no request made yet, or already released
  LatestRequest latestRequest;
  // The server's name is looked up once at a time. What the newest press or attempt does with
  // the address once the lookup that is out answers; empty when nothing waits for it.
  std::function<void(const Text& address)> onServerResolved;
  bool lookupOut = false;
  QuietRun quietRun;
  int32_t exitCode = 0;  // the process's exit code when its window has closed
};

}  // namespace orv
