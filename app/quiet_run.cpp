#include "quiet_run.h"

#include <algorithm>

#include "sntp_request.h"

namespace orv {
namespace {

void endRun(SyncContext& sync, int32_t exitCode) {
  sync.timer.disarm();
  sync.state.exitCode = exitCode;
  sync.ui.destroyWindow(WindowId::startWindow);
}

// The next wake-up: when the next request is due, but never past the end of the run. A request
// is due a whole interval after the previous one had left, so a lookup that held the thread
// cannot bring two requests closer together.
void armNextWakeUp(SyncContext& sync) {
  const QuietRun& run = sync.state.quietRun;
  uint64_t wakeAt = run.startedAt + kQuietRunLimitMs;
  if (run.attempts < kQuietRunAttempts) wakeAt = std::min(wakeAt, run.lastSentAt + kRetryIntervalMs);
  const uint64_t now = sync.timer.steadyMilliseconds();
  sync.timer.arm(wakeAt > now ? wakeAt - now : 0, [&sync] { onQuietRunTimer(sync); });
}

void sendAttempt(SyncContext& sync) {
  sendCalibrateRequest(sync);
  QuietRun& run = sync.state.quietRun;
  ++run.attempts;
  run.lastSentAt = sync.timer.steadyMilliseconds();
  armNextWakeUp(sync);
}

void giveUp(SyncContext& sync) {
  // No request is open any more: an answer that comes while the window closes must not set the
  // clock of a run that reports it did not.
  sync.state.latestRequest = LatestRequest{};
  endRun(sync, kExitGaveUp);
}

}  // namespace

void startQuietRun(SyncContext& sync) {
  if (!sync.datagram().isBound()) return giveUp(sync);
  sync.state.quietRun = QuietRun{.startedAt = sync.timer.steadyMilliseconds()};
  sendAttempt(sync);
}

void onQuietRunTimer(SyncContext& sync) {
  const QuietRun& run = sync.state.quietRun;
  const uint64_t now = sync.timer.steadyMilliseconds();
  if (now - run.startedAt >= kQuietRunLimitMs) return giveUp(sync);
  if (run.attempts < kQuietRunAttempts && now - run.lastSentAt >= kRetryIntervalMs)
    return sendAttempt(sync);
  // Woken a little early: sleep the rest.
  armNextWakeUp(sync);
}

void finishQuietRun(SyncContext& sync) { endRun(sync, kExitClockSet); }

}  // namespace orv
