#pragma once
// Repeatable "random" numbers: the scripted values first, then a fixed SplitMix64 sequence.
#include <deque>

#include "../../platform/random.h"

namespace orv {

class FakeRandom : public RandomSource {
 public:
  uint64_t next64() override;

  std::deque<uint64_t> scripted;

 private:
  uint64_t state_ = 0x0DDB1A5E5BAD5EEDull;
};

}  // namespace orv
