#include "fake_random.h"

namespace orv {

uint64_t FakeRandom::next64() {
  if (!scripted.empty()) {
    const uint64_t value = scripted.front();
    scripted.pop_front();
    return value;
  }
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace orv
