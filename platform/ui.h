#pragma once
#include <cstdint>

#include "../resources/window_ids.h"
#include "datagram.h"
#include "text.h"

namespace orv {

// A system window handle, opaque to portable code.
using WindowHandle = uintptr_t;

// The runtime's window operations, addressed by (window id, control id).
class Ui {
 public:
  virtual ~Ui() = default;
  // A label's caption: the label keeps its own copy and redraws at once.
  virtual void setCaption(WindowId window, ControlId label, const Text& caption) = 0;
  // Shows (without activating) or hides a whole window.
  virtual void setWindowVisible(WindowId window, bool visible) = 0;
  // Shows or hides an embedded frame with everything on it; repeating the value changes nothing.
  virtual void setFrameVisible(WindowId window, ControlId frame, bool visible) = 0;
  virtual bool isWindowLoaded(WindowId window) = 0;
  // Loads a fresh copy of a window from the window data. Modal: the other program windows are
  // disabled, and the call returns only when the window has closed, their state given back.
  virtual bool loadWindow(WindowId window, WindowId parent, bool modal) = 0;
  // Posts the window's close and returns at once.
  virtual void destroyWindow(WindowId window) = 0;
  virtual WindowHandle windowHandle(WindowId window) = 0;
  // Dispatches waiting messages until none is left or a quit request is next.
  virtual void processEvents() = 0;
  // The datagram control that a loaded window holds.
  virtual DatagramControl& datagram(WindowId window, ControlId control) = 0;
};

}  // namespace orv
