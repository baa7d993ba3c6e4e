#pragma once
// Where the fields of an NTP packet stand (RFC 4330): byte offsets from 0, multi-byte fields
// big-endian, a timestamp being 32-bit seconds followed by a 32-bit fraction.
#include <cstddef>
#include <cstdint>
#include <span>

#include "../platform/text.h"

namespace orv {

inline constexpr size_t kNtpPacketSize = 48;
inline constexpr size_t kStratumAt = 1;
inline constexpr size_t kOriginateTimestampAt = 24;
inline constexpr size_t kReceiveTimestampAt = 32;
inline constexpr size_t kTransmitTimestampAt = 40;

// Readers of the timestamp at `at`; the packet must hold all of it.
int64_t secondsAt(std::span<const uint8_t> packet, size_t at);
uint64_t timestampAt(std::span<const uint8_t> packet, size_t at);

// Writes a timestamp at `at`; a packet too short for it is a programming error and throws.
void writeTimestamp(ByteArray& packet, size_t at, uint64_t timestamp);

}  // namespace orv
