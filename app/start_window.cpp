#include "start_window.h"

#include "quiet_run.h"
#include "sntp_request.h"

namespace orv {

void onStartWindowCreated(SyncContext& sync) {
  SyncState& state = sync.state;
  state.quitAfterReply = 0;
  // Before anything is sent: the answer comes back to the port the request left from.
  sync.datagram().setLocalPort(kLocalPort);
  state.ntpEpoch = textToDateTime("1900-01-01-0-0-0").value();
  state.requestBuffer.assign(SntpRequest.begin(), SntpRequest.end());
  sync.ui.setCaption(WindowId::startWindow, ControlId::标签EX2,
                     dateTimeToText(sync.clock.currentTime()));

  const std::vector<Text> arguments = sync.runtime.commandLineArguments();
  if (!arguments.empty() && arguments.front() == kQuietSwitch) {
    sync.ui.setWindowVisible(WindowId::startWindow, false);
    state.quitAfterReply = 1;
    startQuietRun(sync);
    return;
  }
  // Any other first argument runs like no argument at all. Kept hidden, the window could never
  // be closed by the user, and the process would stay behind, invisible, for good. A windowed
  // run that gets no answer waits for the user to ask again: it arms no timer.
  sync.ui.setWindowVisible(WindowId::startWindow, true);
  sendQueryRequest(sync);
}

}  // namespace orv
