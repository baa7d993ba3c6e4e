#include "frame_panel.h"

namespace orv::kit {
namespace {

constexpr wchar_t kClassName[] = L"OrvendalFramePanel";

}  // namespace

void FramePanel::registerWindowClass() { registerClass(kClassName, nullptr, nullptr); }

FramePanel::FramePanel(Kit& kit, const ControlData& data, KitWindow& parent, PressHandler onPress)
    : frame_(
          kit, *data.frame(),
          [onPress = std::move(onPress)](TitleButton button) {
            if (onPress) onPress(static_cast<int>(button));
          },
          // Whatever the button, the panel's own answer to a click is to go out of sight. It is
          // never destroyed, so it can always be shown again.
          [this](TitleButton) { setVisible(false); }) {
  const bool shown = data.visible && data.frame()->visible;
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (shown ? WS_VISIBLE : 0);
  if (create(kClassName, style, WS_EX_CONTROLPARENT, widen(data.frame()->title),
             {data.x, data.y, data.width, data.height}, parent.hwnd(), &parent,
             static_cast<UINT>(data.id))) {
    SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

bool FramePanel::visible() const {
  return hwnd() && (GetWindowLongPtrW(hwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void FramePanel::setVisible(bool visible) {
  if (!hwnd() || this->visible() == visible) return;
  if (visible) {
    SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  } else {
    // The focus must not stay on a control that can no longer be seen.
    if (IsChild(hwnd(), GetFocus())) SetFocus(GetParent(hwnd()));
    ShowWindow(hwnd(), SW_HIDE);
  }
}

void FramePanel::paintContent(Gdiplus::Graphics& graphics) {
  frame_.paint(graphics, clientSize(), false, windowText());
}

LRESULT FramePanel::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (frame_.handleMouse(hwnd(), message, lParam)) return 0;
  return KitWindow::handleMessage(message, wParam, lParam);
}

}  // namespace orv::kit
