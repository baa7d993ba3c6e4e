// Arbitrary datagrams into the reply handler after a real send on fakes. The first byte chooses
// the run and the sender, and may splice the latest request's transmit timestamp into the
// originate field, so the fuzzer reaches the checks behind the nonce as well as those before it.
// Whatever arrives, a datagram the checks drop leaves no trace, and an accepted one writes the
// three labels (and closes the quiet run) in the fixed order with an offset text of whole seconds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/reply_check.h"
#include "app/sntp_request.h"
#include "app/start_window.h"
#include "app/time_reply.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_timer.h"
#include "tests/fakes/fake_random.h"
#include "tests/fakes/fake_runtime.h"
#include "tests/fakes/fake_ui.h"

namespace orv {
namespace {

enum Choice : uint8_t {
  kFromServerAddress = 1 << 0,
  kFromServerPort = 1 << 1,
  kEchoTransmitTimestamp = 1 << 2,
  kCalibrateAfterStart = 1 << 3,
  kQuietRun = 1 << 4,
  kClockRefusesSets = 1 << 5,
};

const Text kServerAddress = "127.0.0.1";

void require(bool condition) {
  if (!condition) std::abort();
}

// "误差：" then a whole number, with "-" only before a non-zero one, then "秒".
bool isOffsetText(const Text& text) {
  const Text head = "误差：", tail = "秒";
  if (text.size() <= head.size() + tail.size()) return false;
  if (text.compare(0, head.size(), head) != 0) return false;
  if (text.compare(text.size() - tail.size(), tail.size(), tail) != 0) return false;
  const Text number = text.substr(head.size(), text.size() - head.size() - tail.size());
  const size_t digits = number[0] == '-' ? 1 : 0;
  if (digits == number.size()) return false;
  if (number.find_first_not_of("0123456789", digits) != Text::npos) return false;
  if (number.size() - digits > 1 && number[digits] == '0') return false;
  return number != "-0";
}

// As much of the timestamp as the datagram has room for.
void spliceTimestamp(ByteArray& packet, size_t at, uint64_t timestamp) {
  for (size_t i = 0; i < 8 && at + i < packet.size(); ++i) {
    packet[at + i] = static_cast<uint8_t>(timestamp >> (56 - 8 * i));
  }
}

}  // namespace
}  // namespace orv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orv;
  if (size == 0) return 0;
  const uint8_t choice = data[0];

  FakeRuntime runtime;
  FakeUi ui;
  FakeClock clock(dateTimeFromCivil(CivilTime{2024, 5, 17, 10, 30, 0}));
  FakeRandom random;
  FakeTimer timer;
  SyncState state;
  SyncContext sync{runtime, ui, clock, random, timer, state};
  ui.datagramControl.hostAddresses["ntp.tencent.com"] = kServerAddress;
  clock.setAllowed = (choice & kClockRefusesSets) == 0;
  runtime.commandLine = (choice & kQuietRun) ? "Orvendal.exe /q" : "Orvendal.exe";
  onStartWindowCreated(sync);
  ui.datagramControl.answerLookups();
  if (choice & kCalibrateAfterStart) {
    onCalibrateClicked(sync);
    ui.datagramControl.answerLookups();
  }

  Datagram datagram{ByteArray(data + 1, data + size),
                    (choice & kFromServerAddress) ? kServerAddress : Text("127.0.0.2"),
                    (choice & kFromServerPort) ? 123 : 2848};
  if (choice & kEchoTransmitTimestamp) {
    spliceTimestamp(datagram.data, 24, state.latestRequest.transmitTimestamp);
  }

  const SyncState before = state;
  const ReplyVerdict verdict = classifyReply(datagram, state.latestRequest);
  ui.journal.clear();
  onTimeReply(sync, datagram);

  // The handler writes no field of the shared state.
  require(state.setClockOnReply == before.setClockOnReply);
  require(state.quitAfterReply == before.quitAfterReply);
  require(state.requestSentAt == before.requestSentAt);
  require(state.requestBuffer == before.requestBuffer);
  require(state.latestRequest.transmitTimestamp == before.latestRequest.transmitTimestamp);

  if (verdict != ReplyVerdict::accepted) {
    require(ui.journal.empty());
    require(clock.setCalls.empty());
    return 0;
  }
  std::vector<std::string> expected = {"setCaption startWindow 标签EX1",
                                       "setCaption startWindow 标签EX2"};
  if (state.quitAfterReply == 1) expected.push_back("destroyWindow startWindow");
  expected.push_back("setCaption startWindow 标签EX6");
  require(ui.journal == expected);
  require(clock.setCalls.size() == (state.setClockOnReply == 1 ? 1u : 0u));
  require(isOffsetText(*ui.caption(ControlId::标签EX6)));
  if (!clock.setCalls.empty()) require(*ui.caption(ControlId::标签EX1) == dateTimeToText(clock.setCalls[0]));
  return 0;
}
