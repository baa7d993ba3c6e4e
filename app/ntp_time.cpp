#include "ntp_time.h"

namespace orv {

NtpSeconds ntpSecondsNow(Clock& clock, DateTime ntpEpoch) {
  return secondsBetween(clock.currentTime(), ntpEpoch) - kZoneCorrectionSeconds;
}

int64_t bigEndianSeconds(std::span<const uint8_t, 4> bytes) {
  return int64_t{bytes[0]} << 24 | int64_t{bytes[1]} << 16 | int64_t{bytes[2]} << 8 |
         int64_t{bytes[3]};
}

}  // namespace orv
