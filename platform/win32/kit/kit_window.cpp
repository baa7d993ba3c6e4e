/*
 * Ties each Win32 window to its KitWindow object through GWLP_USERDATA and hands messages to the
 * object's virtual handleMessage. create passes `this` as the creation parameter; windowProc
 * stores it at WM_NCCREATE and clears it at WM_NCDESTROY, just before windowDestroyed. WM_PAINT
 * and WM_PRINTCLIENT both paint through a back buffer: the backdrop chain first, shifted into this
 * window's coordinates, then paintContent.
 */
#include "kit_window.h"

#include "back_buffer.h"
#include "gdi_handles.h"

namespace orv::kit {

KitWindow::~KitWindow() {
  if (hwnd_) {
    // Detach first: the window must not call back into an object that is being destroyed.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void KitWindow::registerClass(const wchar_t* className, HICON icon, HICON smallIcon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = &KitWindow::windowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hIcon = icon;
  windowClass.hIconSm = smallIcon;
  windowClass.lpszClassName = className;
  // A second registration of the same class fails harmlessly; the first one stays.
  RegisterClassExW(&windowClass);
}

bool KitWindow::create(const wchar_t* className, DWORD style, DWORD exStyle,
                       const std::wstring& text, const WindowPlace& place, HWND parentOrOwner,
                       KitWindow* backdrop, UINT controlId) {
  backdrop_ = backdrop;
  // A child window's menu slot carries its control id; other windows get no menu.
  const HMENU menuOrId = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId)) : nullptr;
  // windowProc sets hwnd_ during this call, at WM_NCCREATE, so the result is read from it.
  CreateWindowExW(exStyle, className, text.c_str(), style, place.x, place.y, place.width,
                  place.height, parentOrOwner, menuOrId, GetModuleHandleW(nullptr), this);
  return hwnd_ != nullptr;
}

LRESULT CALLBACK KitWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<KitWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<KitWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages before WM_NCCREATE, such as WM_GETMINMAXINFO, and any after detaching find no object
  // and get default handling.
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  // hwnd_ is cleared before windowDestroyed, so hwnd() is already null there and no later message
  // reaches the object.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    LRESULT result = DefWindowProcW(window, message, wParam, lParam);
    self->windowDestroyed();
    return result;
  }
  return self->handleMessage(message, wParam, lParam);
}

LRESULT KitWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_SETTEXT: {
      // Whoever writes the text, the window shows it at once.
      const LRESULT result = DefWindowProcW(hwnd_, message, wParam, lParam);
      redrawNow();
      return result;
    }
    case WM_PAINT: {
      PaintScope scope(hwnd_);
      paintInto(scope.dc());
      return 0;
    }
    case WM_PRINTCLIENT:
      // Asked for by PrintWindow, AnimateWindow and magnifiers: the same picture, into their DC.
      paintInto(reinterpret_cast<HDC>(wParam));
      return 0;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void KitWindow::paintInto(HDC target) {
  const SIZE size = clientSize();
  BackBuffer buffer(target, size.cx, size.cy);
  // Without a Graphics for the buffer, nothing is drawn or copied.
  if (Gdiplus::Graphics* graphics = buffer.graphics()) {
    paintLayers(*graphics);
    buffer.flushTo(target, 0, 0);
  }
}

void KitWindow::paintLayers(Gdiplus::Graphics& graphics) {
  // Example: a label at (40, 10) in its parent maps its origin to (40, 10), so the parent paints
  // translated by (-40, -10) and its pixels line up under the label; a nested backdrop adds its
  // own shift, and Restore keeps the shift out of paintContent.
  if (backdrop_ && backdrop_->hwnd_) {
    POINT origin{0, 0};
    MapWindowPoints(hwnd_, backdrop_->hwnd_, &origin, 1);
    const Gdiplus::GraphicsState state = graphics.Save();
    graphics.TranslateTransform(static_cast<Gdiplus::REAL>(-origin.x),
                                static_cast<Gdiplus::REAL>(-origin.y));
    backdrop_->paintLayers(graphics);
    graphics.Restore(state);
  }
  paintContent(graphics);
}

void KitWindow::redrawNow(const RECT* area, bool withChildren) {
  if (!hwnd_) return;
  // RDW_UPDATENOW paints before returning instead of waiting for a queued WM_PAINT.
  RedrawWindow(hwnd_, area, nullptr,
               RDW_INVALIDATE | RDW_UPDATENOW | (withChildren ? RDW_ALLCHILDREN : 0));
}

bool KitWindow::inClientArea(POINT point) const {
  const SIZE size = clientSize();
  // Half-open bounds: in a 100-pixel-wide client, x = 99 is inside and x = 100 is not.
  return point.x >= 0 && point.y >= 0 && point.x < size.cx && point.y < size.cy;
}

std::wstring KitWindow::windowText() const {
  if (!hwnd_) return {};
  // The extra character makes room for the terminating null; the string is then cut to the length
  // GetWindowTextW returns.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
  return text;
}

SIZE KitWindow::clientSize() const {
  RECT client{};
  if (hwnd_) GetClientRect(hwnd_, &client);
  return {client.right - client.left, client.bottom - client.top};
}

}  // namespace orv::kit
