#pragma once
// The base of every kit window: the object lives in GWLP_USERDATA from WM_NCCREATE on and is
// found again on every message. Painting goes through a back buffer, and a window that is not
// opaque shows what its parents draw beneath it.
#include <string>

#include "gdiplus_api.h"

namespace orv::kit {

struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
};

class KitWindow {
 public:
  KitWindow() = default;
  KitWindow(const KitWindow&) = delete;
  KitWindow& operator=(const KitWindow&) = delete;
  // Destroys the window if it still exists.
  virtual ~KitWindow();

  // Null once the window has been destroyed.
  HWND hwnd() const { return hwnd_; }

  // Paints this window's own content, in its client coordinates, over what lies beneath it.
  virtual void paintContent(Gdiplus::Graphics& graphics) = 0;

 protected:
  // Creates the window of a class that registerClass made; false when the system refused. A
  // child window carries its control id, so GetDlgItem finds it.
  bool create(const wchar_t* className, DWORD style, DWORD exStyle, const std::wstring& text,
              const WindowPlace& place, HWND parentOrOwner, KitWindow* backdrop, UINT controlId = 0);
  static void registerClass(const wchar_t* className, HICON icon, HICON smallIcon);

  // The window's own messages; what it leaves goes to DefWindowProc.
  virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Called when the window is gone, as the very last thing the object sees of it.
  virtual void windowDestroyed() {}

  // Repaints now rather than at the next quiet moment, so a change shows at once.
  void redrawNow(const RECT* area = nullptr, bool withChildren = false);
  SIZE clientSize() const;
  bool inClientArea(POINT clientPoint) const;
  // What the window shows as its caption or title, and what screen readers read.
  std::wstring windowText() const;

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void paintInto(HDC target);
  // Paints what shows at this window: the parents that it lets through, then itself.
  void paintLayers(Gdiplus::Graphics& graphics);

  HWND hwnd_ = nullptr;
  KitWindow* backdrop_ = nullptr;  // the parent whose content this window draws over
};

}  // namespace orv::kit
