#pragma once
#include "../random.h"

namespace orv {

// The system's preferred cryptographic generator (BCryptGenRandom).
class Win32Random final : public RandomSource {
 public:
  uint64_t next64() override;
};

}  // namespace orv
