#pragma once
#include <utility>
#include <vector>

#include "runtime.h"

namespace orv {

// The runtime's list of exit routines: run in registration order at the normal end, emptied
// unrun by a fatal error.
class ExitRoutines {
 public:
  void add(ExitRoutine routine, void* context);
  // Runs every routine once, in order, and empties the list.
  void runAll();
  void clear();
  bool empty() const { return routines_.empty(); }

 private:
  std::vector<std::pair<ExitRoutine, void*>> routines_;
};

}  // namespace orv
