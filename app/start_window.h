#pragma once
// The start window's created event: the run's starting state and the choice made by the
// command line.
#include "sync_context.h"

namespace orv {

// The one switch: hide the window, calibrate once and end when the answer has been applied.
inline constexpr char kQuietSwitch[] = "/q";

void onStartWindowCreated(SyncContext& sync);

}  // namespace orv
