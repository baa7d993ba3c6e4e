#include "tick_count.h"

namespace orv {

uint64_t extendTickCount(std::atomic<uint64_t>& latest, uint32_t count) {
  uint64_t seen = latest.load();
  for (;;) {
    // The difference of the low 32 bits, read as signed, spans a wrap of the count.
    const int32_t step = static_cast<int32_t>(count - static_cast<uint32_t>(seen));
    if (seen != 0 && step <= 0) return seen;
    const uint64_t now = seen == 0 ? count : seen + static_cast<uint64_t>(step);
    if (latest.compare_exchange_weak(seen, now)) return now;
  }
}

}  // namespace orv
