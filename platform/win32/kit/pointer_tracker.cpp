#include "pointer_tracker.h"

namespace orv::kit {

bool PointerTracker::pointerMoved(HWND window, POINT point) {
  const int part = hitTest_(point);
  trackLeave(window, part != kNoPart);
  if (part == hot_) return false;
  hot_ = part;
  return true;
}

void PointerTracker::trackLeave(HWND window, bool wanted) {
  // WM_MOUSELEAVE takes the hover look away with the pointer, and only a hot part has one. Wine
  // answers TrackMouseEvent by polling the pointer, so a pointer resting over the rest of a
  // window must not leave a request standing.
  if (wanted == tracking_) return;
  TRACKMOUSEEVENT track{sizeof(track), wanted ? TME_LEAVE : TME_LEAVE | TME_CANCEL, window, 0};
  if (TrackMouseEvent(&track)) tracking_ = wanted;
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
