#pragma once
// Which part of a window the pointer is over, and on which part the left button went down:
// the state behind every hover look, pressed look and click of the kit. A part is a number the
// window gives its hit areas; kNoPart is none.
#include <functional>

#include "../win32.h"
#include "skin.h"

namespace orv::kit {

class PointerTracker {
 public:
  static constexpr int kNoPart = -1;
  using HitTest = std::function<int(POINT clientPoint)>;

  explicit PointerTracker(HitTest hitTest) : hitTest_(std::move(hitTest)) {}

  // Each returns whether the look of some part changed, so the window knows to repaint.
  bool pointerMoved(HWND window, POINT point);
  bool pointerLeft();
  // Takes the mouse while the button is down on a part, so the release is seen wherever it
  // happens. Returns the part pressed, or kNoPart.
  int buttonDown(HWND window, POINT point);
  // The part clicked: the one the button went down on, if it is released over it; else kNoPart.
  int buttonUp(HWND window, POINT point);
  // The mouse was taken away (another window captured it, or this one was disabled or hidden).
  bool captureLost();

  VisualState stateOf(int part) const;
  int pressedPart() const { return pressed_; }

 private:
  void trackLeave(HWND window, bool wanted);

  HitTest hitTest_;
  int hot_ = kNoPart;
  int pressed_ = kNoPart;
  bool tracking_ = false;
};

}  // namespace orv::kit
