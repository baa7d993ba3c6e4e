#pragma once
// The time-synchronisation handlers on fakes, and the server answers the tests feed them.
#include <functional>
#include <string>
#include <vector>

#include "app/reply_check.h"
#include "app/sntp_request.h"
#include "app/start_window.h"
#include "app/sync_context.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_random.h"
#include "tests/fakes/fake_runtime.h"
#include "tests/fakes/fake_timer.h"
#include "tests/fakes/fake_ui.h"

namespace orv {

// Where the fake resolver puts the time server: loopback, like every address in these tests.
inline const Text kServerAddress = "127.0.0.1";

inline DateTime localTime(int year, int month, int day, int hour, int minute, int second) {
  return dateTimeFromCivil(CivilTime{year, month, day, hour, minute, second});
}

struct SyncFixture {
  SyncFixture() { ui.datagramControl.hostAddresses[kTimeServerName] = kServerAddress; }

  // The start window created with this command line (program name first).
  void start(const Text& commandLine = "Orvendal.exe") {
    runtime.commandLine = commandLine;
    onStartWindowCreated(sync);
  }
  // The same, and its first request sent: the lookup it waits for answered.
  void startAndSend(const Text& commandLine = "Orvendal.exe") {
    start(commandLine);
    datagram().answerLookups();
  }
  // A press of "查询时间" or "校准时间", and its lookup answered.
  void press(void (*handler)(SyncContext&)) {
    handler(sync);
    datagram().answerLookups();
  }

  FakeDatagram& datagram() { return ui.datagramControl; }

  FakeRuntime runtime;
  FakeUi ui;
  FakeClock clock{localTime(2024, 5, 17, 10, 30, 0)};
  FakeRandom random;
  FakeTimer timer;
  SyncState state;
  SyncContext sync{runtime, ui, clock, random, timer, state};
};

// A reply that passes every check for `request`: from the server's port 123, 48 bytes, server
// mode, stratum 2, originate = the request's transmit timestamp, the given receive (T2) and
// transmit (T3) seconds with non-zero fractions. The bytes are laid out here by hand, apart from
// the code under test.
Datagram validReply(const LatestRequest& request, uint32_t receiveSeconds, uint32_t transmitSeconds);

// One field of a valid reply, or of the request it answers, broken, and the verdict it earns.
struct BrokenReply {
  std::string name;
  std::function<void(Datagram&, LatestRequest&)> breakIt;
  ReplyVerdict verdict;
};

// Every way an answer is dropped, each row breaking exactly one thing.
const std::vector<BrokenReply>& brokenReplies();

}  // namespace orv
