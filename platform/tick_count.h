#pragma once
#include <atomic>
#include <cstdint>

namespace orv {

// A 64-bit count of milliseconds from a 32-bit one that starts again from zero every 49.7 days.
// `latest` holds the last value returned (0 before the first); each reading is taken as a step
// forward from it, so readings must come less than 24.8 days apart. A reading older than one
// another thread has already returned gives that later value: the count never goes back.
uint64_t extendTickCount(std::atomic<uint64_t>& latest, uint32_t count);

}  // namespace orv
