#include "top_window.h"

#include <windowsx.h>

#include <algorithm>

#include "keyboard_focus.h"

namespace orv::kit {
namespace {

constexpr wchar_t kClassName[] = L"OrvendalWindow";

DWORD styleOf(const WindowData& data) {
  DWORD style = WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU;
  if (data.minimiseBox) style |= WS_MINIMIZEBOX;
  const ControlData* skin = data.skinFrame();
  if (skin && std::ranges::count(skin->frame()->titleButtons, TitleButton::maximise)) {
    style |= WS_MAXIMIZEBOX;
  }
  return style;
}

WindowPlace placeOf(const WindowData& data) {
  if (!data.centred) return {data.x, data.y, data.width, data.height};
  return {(GetSystemMetrics(SM_CXSCREEN) - data.width) / 2,
          (GetSystemMetrics(SM_CYSCREEN) - data.height) / 2, data.width, data.height};
}

}  // namespace

void TopWindow::registerWindowClass(HICON icon, HICON smallIcon) {
  registerClass(kClassName, icon, smallIcon);
}

TopWindow::TopWindow(Kit& kit, const WindowData& data, HWND owner, EventRaiser raiser)
    : data_(data), raise_(std::move(raiser)) {
  const ControlData* skin = data.skinFrame();
  if (skin) {
    frame_ = std::make_unique<Frame>(
        kit, *skin->frame(),
        [this, handler = skin->handler](TitleButton button) {
          raise(handler, {.value1 = static_cast<int>(button)});
        },
        [this](TitleButton button) { titleButtonClicked(button); });
  }
  const std::wstring title = skin ? widen(skin->frame()->title) : std::wstring();
  if (!create(kClassName, styleOf(data), 0, title, placeOf(data), owner, nullptr)) return;
  // Focus cues stay hidden until the keyboard is used, as in any dialog.
  SendMessageW(hwnd(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
  createControls(kit);
}

void TopWindow::createControls(Kit& kit) {
  for (const ControlData& control : data_.controls) {
    KitWindow* parent = this;
    if (control.parent) {
      auto found = panels_.find(*control.parent);
      if (found == panels_.end()) continue;
      parent = found->second.get();
    }
    const EventHandler handler = control.handler;
    switch (control.kind()) {
      case ControlKind::frame:
        if (control.frame()->mode == FrameMode::embedded) {
          panels_[control.id] = std::make_unique<FramePanel>(
              kit, control, *parent, [this, handler](int button) { raise(handler, {.value1 = button}); });
        }
        break;
      case ControlKind::label:
        labels_[control.id] = std::make_unique<Label>(
            kit, control, *parent,
            handler == EventHandler::none
                ? Label::PressHandler()
                : [this, handler](int x, int y) { raise(handler, {.value1 = x, .value2 = y}); });
        break;
      case ControlKind::button:
        buttons_[control.id] = std::make_unique<Button>(kit, control, *parent,
                                                        [this, handler] { raise(handler, {}); });
        break;
      case ControlKind::datagram:
        break;  // the runtime's control, not the kit's
    }
  }
  // Panels lie above everything placed on the window beneath them.
  for (auto& [id, panel] : panels_) {
    if (panel->hwnd()) {
      SetWindowPos(panel->hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
}

Label* TopWindow::label(ControlId id) {
  auto found = labels_.find(id);
  return found == labels_.end() ? nullptr : found->second.get();
}

FramePanel* TopWindow::panel(ControlId id) {
  auto found = panels_.find(id);
  return found == panels_.end() ? nullptr : found->second.get();
}

void TopWindow::raise(EventHandler handler, const EventArgs& args) {
  if (handler != EventHandler::none && raise_) raise_(handler, args);
}

void TopWindow::titleButtonClicked(TitleButton button) {
  // Through the system commands, as the system menu and the keyboard do it; posted, so the
  // window changes after the click has been handled.
  WPARAM command = SC_CLOSE;
  if (button == TitleButton::maximise) command = IsZoomed(hwnd()) ? SC_RESTORE : SC_MAXIMIZE;
  PostMessageW(hwnd(), WM_SYSCOMMAND, command, 0);
}

void TopWindow::paintContent(Gdiplus::Graphics& graphics) {
  if (frame_) {
    frame_->paint(graphics, clientSize(), IsZoomed(hwnd()) != FALSE, windowText());
  } else {
    graphics.Clear(Gdiplus::Color(255, 255, 255));
  }
}

LRESULT TopWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (frame_ && frame_->handleMouse(hwnd(), message, lParam)) return 0;
  switch (message) {
    case WM_NCHITTEST: {
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(hwnd(), &point);
      return frame_ && frame_->isCaption(point, clientSize()) ? HTCAPTION : HTCLIENT;
    }
    case WM_GETMINMAXINFO: {
      // A frameless window would cover the taskbar when maximised; keep to the work area.
      MONITORINFO monitor{};
      monitor.cbSize = sizeof(monitor);
      if (GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMaxPosition = {monitor.rcWork.left - monitor.rcMonitor.left,
                                 monitor.rcWork.top - monitor.rcMonitor.top};
        limits->ptMaxSize = {monitor.rcWork.right - monitor.rcWork.left,
                             monitor.rcWork.bottom - monitor.rcWork.top};
      }
      return 0;
    }
    case WM_SIZE:
      if (frame_) frame_->hostResized(hwnd());
      // The skin stretches with the window, and the controls draw it beneath them.
      RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_TAB) {
        tabToNextControl(hwnd());
        return 0;
      }
      break;
    case WM_CLOSE:
      if (closing_) closing_();
      DestroyWindow(hwnd());
      return 0;
  }
  return KitWindow::handleMessage(message, wParam, lParam);
}

void TopWindow::windowDestroyed() {
  if (destroyed_) destroyed_();
}

}  // namespace orv::kit
