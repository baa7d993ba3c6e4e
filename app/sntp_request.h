#pragma once
// The SNTP request and the two routines that send it: a calibration sets the clock from the
// answer, a query only shows it.
#include <array>
#include <cstdint>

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

// The request buffer must hold a copy of SntpRequest (the start window makes it).
void sendCalibrateRequest(SyncContext& sync);
void sendQueryRequest(SyncContext& sync);

// "校准时间" and "查询时间".
void onCalibrateClicked(SyncContext& sync);
void onQueryClicked(SyncContext& sync);

}  // namespace orv
