#pragma once
#include "../resources/window_ids.h"
#include "datagram.h"

namespace orv {

// What one control event carries: two numbers (a title-bar button's number, or the two mouse
// values of a label press) or, for the data-arrived event, the datagram, valid only during it.
struct EventArgs {
  int value1 = 0;
  int value2 = 0;
  const Datagram* datagram = nullptr;
};

// The program's side of event delivery: the window data names a handler for each bound event,
// and the runtime calls here with it, synchronously on the user-interface thread.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void handleEvent(EventHandler handler, const EventArgs& args) = 0;
};

}  // namespace orv
