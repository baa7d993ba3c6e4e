#include "button.h"

#include <windowsx.h>

#include "keyboard_focus.h"
#include "text_painter.h"

namespace orv::kit {
namespace {

constexpr wchar_t kClassName[] = L"OrvendalButton";
constexpr int kWholeButton = 0;

// The flat face of a button whose skin has no image: light, with a thin border that darkens
// under the pointer and when pressed.
struct FlatLook {
  Colour face, border;
};
constexpr FlatLook kFlatNormal{{250, 251, 253}, {160, 170, 190}};
constexpr FlatLook kFlatHot{{232, 240, 252}, {90, 120, 180}};
constexpr FlatLook kFlatPressed{{210, 222, 242}, {60, 90, 150}};

}  // namespace

void Button::registerWindowClass() { registerClass(kClassName, nullptr, nullptr); }

Button::Button(Kit& kit, const ControlData& data, KitWindow& parent, ClickHandler onClick)
    : kit_(kit),
      data_(data),
      onClick_(std::move(onClick)),
      pointer_([this](POINT point) { return inClientArea(point) ? kWholeButton : PointerTracker::kNoPart; }),
      skin_(skinStretcher(kButtonSkinMargins)) {
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | (data.visible ? WS_VISIBLE : 0);
  create(kClassName, style, 0, widen(data.text), {data.x, data.y, data.width, data.height},
         parent.hwnd(), &parent, static_cast<UINT>(data.id));
}

void Button::paintFlatFace(Gdiplus::Graphics& graphics, const Gdiplus::Rect& box, VisualState state) {
  const FlatLook& look = state == VisualState::pressed ? kFlatPressed
                         : state == VisualState::hot   ? kFlatHot
                                                       : kFlatNormal;
  Gdiplus::SolidBrush face(toGdiplus(look.face));
  graphics.FillRectangle(&face, box);
  Gdiplus::Pen border(toGdiplus(look.border));
  graphics.DrawRectangle(&border, box.X, box.Y, box.Width - 1, box.Height - 1);
}

void Button::paintContent(Gdiplus::Graphics& graphics) {
  const SIZE size = clientSize();
  const Gdiplus::Rect box(0, 0, static_cast<INT>(size.cx), static_cast<INT>(size.cy));
  const VisualState state = keyDown_ ? VisualState::pressed : pointer_.stateOf(kWholeButton);
  Gdiplus::Bitmap* image =
      data_.button() && data_.button()->skinImage ? kit_.images.image(buttonSkinImage(state)) : nullptr;
  if (Gdiplus::Bitmap* skin = skin_.get(image, box.Width, box.Height)) {
    graphics.DrawImage(skin, box);
  } else {
    paintFlatFace(graphics, box, state);
  }

  Gdiplus::RectF textBox(0, 0, static_cast<Gdiplus::REAL>(size.cx), static_cast<Gdiplus::REAL>(size.cy));
  if (state == VisualState::pressed) textBox.Offset(1, 1);  // the face seems to sink
  drawKitText(graphics, windowText(), kit_.fonts, data_.font, kBlack, textBox, TextPlacement::centre);

  if (GetFocus() == hwnd() && !(SendMessageW(hwnd(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) {
    Gdiplus::Pen focus(Gdiplus::Color(140, 0, 0, 0));
    focus.SetDashStyle(Gdiplus::DashStyleDot);
    graphics.DrawRectangle(&focus, 3, 3, static_cast<INT>(size.cx) - 7, static_cast<INT>(size.cy) - 7);
  }
}

void Button::click() {
  if (onClick_) onClick_();
}

LRESULT Button::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      keyDown_ = false;
      redrawNow();
      return 0;
    case WM_UPDATEUISTATE: {
      const LRESULT result = KitWindow::handleMessage(message, wParam, lParam);
      redrawNow();
      return result;
    }
    case WM_MOUSEMOVE:
      if (pointer_.pointerMoved(hwnd(), point)) redrawNow();
      return 0;
    case WM_MOUSELEAVE:
      if (pointer_.pointerLeft()) redrawNow();
      return 0;
    case WM_CAPTURECHANGED:
      if (pointer_.captureLost()) redrawNow();
      return 0;
    case WM_LBUTTONDOWN:
      // Like a system button, a press takes the keyboard focus, unless the window is inactive.
      if (GetActiveWindow() == GetAncestor(hwnd(), GA_ROOT)) SetFocus(hwnd());
      pointer_.buttonDown(hwnd(), point);
      redrawNow();
      return 0;
    case WM_LBUTTONUP: {
      const bool clicked = pointer_.buttonUp(hwnd(), point) == kWholeButton;
      redrawNow();
      if (clicked) click();
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_TAB) {
        tabToNextControl(hwnd());
      } else if (wParam == VK_SPACE && !keyDown_) {
        keyDown_ = true;
        redrawNow();
      } else if (wParam == VK_RETURN) {
        click();
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && keyDown_) {
        keyDown_ = false;
        redrawNow();
        click();
      }
      return 0;
  }
  return KitWindow::handleMessage(message, wParam, lParam);
}

}  // namespace orv::kit
