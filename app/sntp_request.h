#pragma once
// The SNTP request and the routines that send it: a calibration sets the clock from the answer,
// a query only shows it. The server's name is looked up without holding the window: each
// request leaves when its lookup completes.
#include <array>
#include <cstdint>
#include <functional>

#include "ntp_packet.h"
#include "sync_context.h"

namespace orv {

// A public NTP service meant for anyone's use and close to the users of a UTC+8 program.
inline constexpr char kTimeServerName[] = "ntp.tencent.com";
inline constexpr int kServerPort = 123;
// Replies come back to the port the request left from.
inline constexpr int kLocalPort = 2848;

// Leap indicator 0, version 3, mode 3 (client), everything else zero. Each send writes a fresh
// random transmit timestamp into bytes 40-47 of its copy.
inline constexpr std::array<uint8_t, kNtpPacketSize> SntpRequest{0x1B};

// Looks the time server's name up, or joins the lookup already out. `onResolved` gets the
// address ("" when the name does not resolve) unless a newer call or an abandon came first:
// only the newest may send, so presses made while a lookup is out still send one request.
void lookUpTimeServer(SyncContext& sync, std::function<void(const Text& address)> onResolved);
// The lookup that is out will send nothing.
void abandonLookup(SyncContext& sync);

// The request buffer must hold a copy of SntpRequest (the start window makes it).
// A calibration to an address already looked up: T1 is taken now, after the lookup.
void sendCalibrateRequestTo(SyncContext& sync, const Text& address);
void sendCalibrateRequest(SyncContext& sync);
void sendQueryRequest(SyncContext& sync);

// "校准时间" and "查询时间".
void onCalibrateClicked(SyncContext& sync);
void onQueryClicked(SyncContext& sync);

}  // namespace orv
