#include "ntp_packet.h"

#include "ntp_time.h"

namespace orv {

int64_t secondsAt(std::span<const uint8_t> packet, size_t at) {
  return bigEndianSeconds(packet.subspan(at).first<4>());
}

uint64_t timestampAt(std::span<const uint8_t> packet, size_t at) {
  const auto seconds = static_cast<uint64_t>(secondsAt(packet, at));
  const auto fraction = static_cast<uint64_t>(secondsAt(packet, at + 4));
  return seconds << 32 | fraction;
}

void writeTimestamp(ByteArray& packet, size_t at, uint64_t timestamp) {
  for (size_t i = 0; i < 8; ++i) {
    packet.at(at + i) = static_cast<uint8_t>(timestamp >> (56 - 8 * i));
  }
}

}  // namespace orv
