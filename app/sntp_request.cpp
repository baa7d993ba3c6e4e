#include "sntp_request.h"

#include "ntp_time.h"

namespace orv {
namespace {

// Unpredictable, so that nobody who has not seen the request can forge its answer; neither half
// may be zero, since a zero timestamp reads as "not set" to a server.
uint64_t freshTransmitTimestamp(RandomSource& random) {
  uint64_t timestamp = random.next64();
  if ((timestamp >> 32) == 0) timestamp |= uint64_t{1} << 32;
  if ((timestamp & 0xFFFF'FFFF) == 0) timestamp |= 1;
  return timestamp;
}

// Whatever happens to the datagram, from here on only an answer from `address` that echoes the
// new timestamp is taken, so a late answer to an earlier request cannot meet this send's T1.
void sendRequest(SyncContext& sync, const Text& address) {
  SyncState& state = sync.state;
  const uint64_t timestamp = freshTransmitTimestamp(sync.random);
  writeTimestamp(state.requestBuffer, kTransmitTimestampAt, timestamp);
  state.latestRequest = LatestRequest{address, timestamp};
  // An unresolved name never turns into a broadcast: the request just does not leave, and the run
  // goes on as when no answer comes.
  if (!address.empty()) sync.datagram().sendDatagram(address, kServerPort, state.requestBuffer);
}

}  // namespace

// A calibration reads T1 after the lookup, so a slow resolver does not push the clock off.
void sendCalibrateRequest(SyncContext& sync) {
  sync.state.setClockOnReply = 1;
  const Text address = sync.datagram().hostNameToAddress(kTimeServerName);
  sync.state.requestSentAt = ntpSecondsNow(sync.clock, sync.state.ntpEpoch);
  sendRequest(sync, address);
}

// A query reads T1 before the lookup; the lookup's seconds then show in the offset it displays.
void sendQueryRequest(SyncContext& sync) {
  sync.state.setClockOnReply = 0;
  sync.state.requestSentAt = ntpSecondsNow(sync.clock, sync.state.ntpEpoch);
  const Text address = sync.datagram().hostNameToAddress(kTimeServerName);
  sendRequest(sync, address);
}

void onCalibrateClicked(SyncContext& sync) { sendCalibrateRequest(sync); }

void onQueryClicked(SyncContext& sync) { sendQueryRequest(sync); }

}  // namespace orv
