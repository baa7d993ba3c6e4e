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

// The flag, T1 and the request that an answer is checked against change together, as the
// request leaves: an answer to an earlier request that arrives while a lookup is out is still
// measured and applied as what it answers. Whatever happens to the datagram, from here on only
// an answer from `address` that echoes the new timestamp is taken.
void sendRequest(SyncContext& sync, int32_t setClock, NtpSeconds sentAt, const Text& address) {
  SyncState& state = sync.state;
  state.setClockOnReply = setClock;
  state.requestSentAt = sentAt;
  const uint64_t timestamp = freshTransmitTimestamp(sync.random);
  writeTimestamp(state.requestBuffer, kTransmitTimestampAt, timestamp);
  state.latestRequest = LatestRequest{address, timestamp};
  // An unresolved name never turns into a broadcast: the request just does not leave, and the run
  // goes on as when no answer comes.
  if (!address.empty()) sync.datagram().sendDatagram(address, kServerPort, state.requestBuffer);
}

// A window started while another run held the port gets it once that run has let it go.
void takeLocalPortIfFree(SyncContext& sync) {
  if (!sync.datagram().isBound()) sync.datagram().setLocalPort(kLocalPort);
}

}  // namespace

// A press while a lookup is out waits for that lookup's answer, which still comes after the
// press. A system may run lookups one after another, so starting one for every press would only
// put the newest press's request behind all the others.
void lookUpTimeServer(SyncContext& sync, std::function<void(const Text& address)> onResolved) {
  SyncState& state = sync.state;
  state.onServerResolved = std::move(onResolved);
  if (state.lookupOut) return;
  state.lookupOut = true;
  sync.datagram().hostNameToAddress(kTimeServerName, [&sync](const Text& address) {
    SyncState& state = sync.state;
    state.lookupOut = false;
    const auto onResolved = std::move(state.onServerResolved);
    state.onServerResolved = nullptr;
    if (onResolved) onResolved(address);
  });
}

void abandonLookup(SyncContext& sync) { sync.state.onServerResolved = nullptr; }

// A calibration reads T1 after the lookup, so a slow resolver does not push the clock off.
void sendCalibrateRequestTo(SyncContext& sync, const Text& address) {
  sendRequest(sync, 1, ntpSecondsNow(sync.clock, sync.state.ntpEpoch), address);
}

void sendCalibrateRequest(SyncContext& sync) {
  lookUpTimeServer(sync, [&sync](const Text& address) { sendCalibrateRequestTo(sync, address); });
}

// A query reads T1 before the lookup; the lookup's seconds then show in the offset it displays.
void sendQueryRequest(SyncContext& sync) {
  const NtpSeconds sentAt = ntpSecondsNow(sync.clock, sync.state.ntpEpoch);
  lookUpTimeServer(sync,
                   [&sync, sentAt](const Text& address) { sendRequest(sync, 0, sentAt, address); });
}

void onCalibrateClicked(SyncContext& sync) {
  takeLocalPortIfFree(sync);
  sendCalibrateRequest(sync);
}

void onQueryClicked(SyncContext& sync) {
  takeLocalPortIfFree(sync);
  sendQueryRequest(sync);
}

}  // namespace orv
