#pragma once
#include "../random.h"

namespace orv {

// The system's cryptographic generator (RtlGenRandom).
class Win32Random final : public RandomSource {
 public:
  uint64_t next64() override;
};

}  // namespace orv
