#pragma once
// What the time-synchronisation handlers work with: the platform they are handed and the state
// they share. Handlers take it by reference, so tests hand them fakes.
#include "../platform/clock.h"
#include "../platform/random.h"
#include "../platform/runtime.h"
#include "../platform/timer.h"
#include "../platform/ui.h"
#include "sync_state.h"

namespace orv {

struct SyncContext {
  Runtime& runtime;
  Ui& ui;
  Clock& clock;
  RandomSource& random;
  Timer& timer;
  SyncState& state;

  // 数据报1 on the start window: the one socket of the SNTP exchange.
  DatagramControl& datagram() const { return ui.datagram(WindowId::startWindow, ControlId::数据报1); }
};

}  // namespace orv
