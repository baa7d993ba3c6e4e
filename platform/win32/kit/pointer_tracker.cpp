#include "pointer_tracker.h"

namespace orv::kit {

bool PointerTracker::pointerMoved(HWND window, POINT point) {
  if (!tracking_) {
    // Ask for WM_MOUSELEAVE, so the hover look goes when the pointer does; no timer needed.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
    tracking_ = TrackMouseEvent(&track) != FALSE;
  }
  const int part = hitTest_(point);
  if (part == hot_) return false;
  hot_ = part;
  return true;
}

bool PointerTracker::pointerLeft() {
  tracking_ = false;
  // While the button is held the mouse is captured, and the pointer may come back.
  if (pressed_ != kNoPart || hot_ == kNoPart) return false;
  hot_ = kNoPart;
  return true;
}

int PointerTracker::buttonDown(HWND window, POINT point) {
  const int part = hitTest_(point);
  hot_ = part;
  pressed_ = part;
  if (part != kNoPart) SetCapture(window);
  return part;
}

int PointerTracker::buttonUp(HWND window, POINT point) {
  const int pressed = pressed_;
  const int part = hitTest_(point);
  pressed_ = kNoPart;
  hot_ = part;
  // Releasing the capture sends WM_CAPTURECHANGED, which finds nothing pressed any more.
  if (GetCapture() == window) ReleaseCapture();
  return pressed != kNoPart && part == pressed ? pressed : kNoPart;
}

bool PointerTracker::captureLost() {
  if (pressed_ == kNoPart) return false;
  pressed_ = kNoPart;
  hot_ = kNoPart;
  return true;
}

VisualState PointerTracker::stateOf(int part) const {
  if (part == kNoPart || hot_ != part) return VisualState::normal;
  if (pressed_ == part) return VisualState::pressed;
  return pressed_ == kNoPart ? VisualState::hot : VisualState::normal;
}

}  // namespace orv::kit
