#pragma once
// NTP's way of counting time: whole seconds since 1900-01-01 00:00:00 UTC.
#include <cstdint>
#include <span>

#include "../platform/clock.h"
#include "sync_state.h"

namespace orv {

// Local time is taken to be UTC+8 whatever the machine's zone setting says.
inline constexpr int64_t kZoneCorrectionSeconds = 28800;

// The local clock as NtpSeconds, counted from `ntpEpoch` (1900-01-01 00:00:00 local).
NtpSeconds ntpSecondsNow(Clock& clock, DateTime ntpEpoch);

// The unsigned 32-bit seconds field of a timestamp, most significant byte first. Taking exactly
// four bytes means a short field cannot be passed at all.
int64_t bigEndianSeconds(std::span<const uint8_t, 4> bytes);

}  // namespace orv
