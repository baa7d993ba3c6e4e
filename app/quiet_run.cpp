#include "quiet_run.h"

#include <algorithm>

#include "sntp_request.h"

namespace orv {
namespace {

uint64_t endOfRun(const QuietRun& run) { return run.startedAt + kQuietRunLimitMs; }

bool timeIsUp(SyncContext& sync) {
  return sync.timer.steadyMilliseconds() >= endOfRun(sync.state.quietRun);
}

// A lookup still out is abandoned, so its result can never send after the end.
void endRun(SyncContext& sync, int32_t exitCode) {
  sync.timer.disarm();
  abandonLookup(sync);
  sync.state.exitCode = exitCode;
  sync.ui.destroyWindow(WindowId::startWindow);
}

void giveUp(SyncContext& sync) {
  // No request is open any more: an answer that comes while the window closes must not set the
  // clock of a run that reports it did not.
  sync.state.latestRequest = LatestRequest{};
  endRun(sync, kExitGaveUp);
}

bool armWakeUpAt(SyncContext& sync, uint64_t wakeAt) {
  const uint64_t now = sync.timer.steadyMilliseconds();
  return sync.timer.arm(wakeAt > now ? wakeAt - now : 0, [&sync] { onQuietRunTimer(sync); });
}

// The next wake-up: when the next attempt is due, but never past the end of the run. While a
// lookup is out only the end is. An attempt is due a whole interval after the previous request
// had left, so a slow lookup cannot bring two requests closer together.
bool armNextWakeUp(SyncContext& sync) {
  const QuietRun& run = sync.state.quietRun;
  uint64_t wakeAt = endOfRun(run);
  if (!sync.state.lookupOut && run.attempts < kQuietRunAttempts)
    wakeAt = std::min(wakeAt, run.lastSentAt + kRetryIntervalMs);
  return armWakeUpAt(sync, wakeAt);
}

void armNextWakeUpOrGiveUp(SyncContext& sync) {
  if (!armNextWakeUp(sync)) giveUp(sync);
}

void onAttemptResolved(SyncContext& sync, const Text& address) {
  // The end has come, though its wake-up has not been handled yet.
  if (timeIsUp(sync)) return giveUp(sync);
  sendCalibrateRequestTo(sync, address);
  sync.state.quietRun.lastSentAt = sync.timer.steadyMilliseconds();
  armNextWakeUpOrGiveUp(sync);
}

void startAttempt(SyncContext& sync) {
  QuietRun& run = sync.state.quietRun;
  ++run.attempts;
  // Armed before the lookup starts: the end comes on time however long it takes.
  if (!armWakeUpAt(sync, endOfRun(run))) return giveUp(sync);
  lookUpTimeServer(sync, [&sync](const Text& address) { onAttemptResolved(sync, address); });
}

}  // namespace

void startQuietRun(SyncContext& sync) {
  // Closed from outside before an answer is applied, the run has not set the clock.
  sync.state.exitCode = kExitGaveUp;
  if (!sync.datagram().isBound()) return giveUp(sync);
  sync.state.quietRun = QuietRun{.startedAt = sync.timer.steadyMilliseconds()};
  startAttempt(sync);
}

void onQuietRunTimer(SyncContext& sync) {
  const QuietRun& run = sync.state.quietRun;
  if (timeIsUp(sync)) return giveUp(sync);
  if (!sync.state.lookupOut && run.attempts < kQuietRunAttempts &&
      sync.timer.steadyMilliseconds() - run.lastSentAt >= kRetryIntervalMs)
    return startAttempt(sync);
  // Woken a little early, or a lookup is still out: sleep until the next moment that counts.
  armNextWakeUpOrGiveUp(sync);
}

void finishQuietRun(SyncContext& sync) { endRun(sync, kExitClockSet); }

}  // namespace orv
