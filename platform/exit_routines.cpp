#include "exit_routines.h"

#include <algorithm>
#include <cstddef>

namespace orv {

void ExitRoutines::add(ExitRoutine routine, void* context) {
  const std::pair entry{routine, context};
  if (std::find(routines_.begin(), routines_.end(), entry) == routines_.end()) routines_.push_back(entry);
}

void ExitRoutines::runAll() {
  // Indexing the live list lets a routine register another one while the list runs.
  for (std::size_t i = 0; i < routines_.size(); ++i) routines_[i].first(routines_[i].second);
  routines_.clear();
}

void ExitRoutines::clear() { routines_.clear(); }

}  // namespace orv
