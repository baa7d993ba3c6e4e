#pragma once
// The quiet run ("/q"): calibrates without a window and always ends on its own, with exit code
// 0 once an answer has been applied and 1 otherwise, also when it is closed from outside first.
// A scheduled task or a log-on shortcut can tell the two apart, and no hidden process is ever
// left behind holding the port.
#include <cstdint>

#include "sync_context.h"

namespace orv {

// Attempts at 0, 15, 30 and 45 s and the end at 60 s sharp. RFC 4330 has a client never ask
// more often than every 15 s; each attempt looks the name up again, so a network that comes up
// meanwhile is caught, and its request, which leaves when the lookup completes, carries a fresh
// transmit timestamp, so a late answer to an earlier one is dropped.
inline constexpr uint64_t kRetryIntervalMs = 15'000;
inline constexpr int kQuietRunAttempts = 4;
inline constexpr uint64_t kQuietRunLimitMs = 60'000;

inline constexpr int32_t kExitClockSet = 0;
inline constexpr int32_t kExitGaveUp = 1;

// With the window hidden: starts the first attempt and arms the schedule. Where the local port
// could not be bound (another run holds it), no answer can ever arrive, and where no timer can
// be armed the run could never end: in both cases it ends at once.
void startQuietRun(SyncContext& sync);

// The timer's wake-up: the next attempt when one is due, the end when the time is up.
void onQuietRunTimer(SyncContext& sync);

// An answer has been applied: nothing more is sent, and the run ends with kExitClockSet.
void finishQuietRun(SyncContext& sync);

}  // namespace orv
