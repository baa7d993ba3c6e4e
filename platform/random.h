#pragma once
#include <cstdint>

namespace orv {

// Unpredictable bits from the system's cryptographic generator.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual uint64_t next64() = 0;
};

}  // namespace orv
