/*
 * Implements the label window. The whole client area is one pointer part, kWholeLabel, and the
 * tracker's state for it picks the text colour; mouse messages update the tracker and repaint only
 * when feedback is on. The caption lives in the window text, so setCaption writes it with
 * SetWindowTextW and the base class's WM_SETTEXT handling repaints.
 */
#include "label.h"

#include <windowsx.h>

#include "text_painter.h"

namespace orv::kit {
namespace {

constexpr wchar_t kClassName[] = L"OrvendalLabel";
constexpr int kWholeLabel = 0;

}  // namespace

void Label::registerWindowClass() { registerClass(kClassName, nullptr, nullptr); }

// The hit test reports the label only for points inside its client area, so captured moves outside
// it count as no part.
Label::Label(Kit& kit, const ControlData& data, KitWindow& parent, PressHandler onPress)
    : kit_(kit),
      data_(data),
      feedback_(data.label() && data.label()->pointerFeedback),
      onPress_(std::move(onPress)),
      pointer_([this](POINT point) { return inClientArea(point) ? kWholeLabel : PointerTracker::kNoPart; }) {
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (data.visible ? WS_VISIBLE : 0);
  // The parent is both parent window and backdrop, so its content shows beneath the text.
  create(kClassName, style, 0, widen(data.text), {data.x, data.y, data.width, data.height},
         parent.hwnd(), &parent, static_cast<UINT>(data.id));
}

void Label::setCaption(const Text& caption) {
  if (!hwnd()) return;
  SetWindowTextW(hwnd(), widen(caption).c_str());
}

Colour Label::currentColour() const {
  if (!feedback_) return data_.textColour;
  // pressed needs the button down on the label with the pointer still over it; hot needs the
  // pointer over it with no button held.
  switch (pointer_.stateOf(kWholeLabel)) {
    case VisualState::hot:
      return kPointerOverColour;
    case VisualState::pressed:
      return kPressedColour;
    case VisualState::normal:
      break;
  }
  return data_.textColour;
}

void Label::paintContent(Gdiplus::Graphics& graphics) {
  const SIZE size = clientSize();
  const TextPlacement placement = data_.label() ? data_.label()->placement : TextPlacement::left;
  drawKitText(graphics, windowText(), kit_.fonts, data_.font, currentColour(),
              Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(size.cx), static_cast<Gdiplus::REAL>(size.cy)),
              placement);
}

LRESULT Label::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_NCHITTEST:
      // A label that nothing reacts to lets the mouse through to what lies beneath it.
      return reactsToPointer() ? HTCLIENT : HTTRANSPARENT;
    case WM_SETCURSOR:
      // Only a label with a press handler shows the hand, and only over its client area.
      if (onPress_ && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_MOUSEMOVE:
      if (pointer_.pointerMoved(hwnd(), point) && feedback_) redrawNow();
      return 0;
    case WM_MOUSELEAVE:
      if (pointer_.pointerLeft() && feedback_) redrawNow();
      return 0;
    case WM_CAPTURECHANGED:
      if (pointer_.captureLost() && feedback_) redrawNow();
      return 0;
    case WM_LBUTTONDOWN:
      pointer_.buttonDown(hwnd(), point);
      if (feedback_) redrawNow();
      // The handler runs on the press, not the release, so buttonUp's click result is not used.
      if (onPress_) onPress_(point.x, point.y);
      return 0;
    case WM_LBUTTONUP:
      pointer_.buttonUp(hwnd(), point);
      if (feedback_) redrawNow();
      return 0;
  }
  return KitWindow::handleMessage(message, wParam, lParam);
}

}  // namespace orv::kit
