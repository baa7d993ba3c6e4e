#include "time_reply.h"

#include "../platform/number_text.h"
#include "ntp_packet.h"
#include "ntp_time.h"
#include "quiet_run.h"
#include "reply_check.h"

namespace orv {

int32_t clockOffset(NtpSeconds t1, NtpSeconds t2, NtpSeconds t3, NtpSeconds t4) {
  // One double per step, in this order. Every operand is a whole number far below 2^53, so each
  // step is exact and the truncation sees the true half of an odd sum.
  const double a = static_cast<double>(t2) - static_cast<double>(t1);
  const double b = a + static_cast<double>(t3);
  const double c = b - static_cast<double>(t4);
  const double q = c / 2.0;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(q)));
}

void onTimeReply(SyncContext& sync, const Datagram& datagram) {
  // T4 is the arrival, so nothing may be read before it.
  const NtpSeconds arrivedAt = ntpSecondsNow(sync.clock, sync.state.ntpEpoch);
  SyncState& state = sync.state;
  if (classifyReply(datagram, state.latestRequest) != ReplyVerdict::accepted) return;
  state.latestRequest.answered = true;

  const int32_t offset = clockOffset(state.requestSentAt,
                                     secondsAt(datagram.data, kReceiveTimestampAt),
                                     secondsAt(datagram.data, kTransmitTimestampAt), arrivedAt);
  const DateTime corrected = addSeconds(sync.clock.currentTime(), offset);
  if (state.setClockOnReply == 1) sync.clock.setCurrentTime(corrected);

  Ui& ui = sync.ui;
  ui.setCaption(WindowId::startWindow, ControlId::标签EX1, dateTimeToText(corrected));
  // Read again: after a refused set this still shows the clock as it really is.
  ui.setCaption(WindowId::startWindow, ControlId::标签EX2, dateTimeToText(sync.clock.currentTime()));
  // The close is only posted, so the offset below is still written into the closing window.
  if (state.quitAfterReply == 1) finishQuietRun(sync);
  // Shown the other way round: how far the local clock is from the server's.
  ui.setCaption(WindowId::startWindow, ControlId::标签EX6,
                "误差：" + numberToText(-static_cast<double>(offset)) + "秒");
}

}  // namespace orv
