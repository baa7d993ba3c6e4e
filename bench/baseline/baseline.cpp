// The floor that Orvendal's start-up, idle cost and memory are measured against: one plain
// 295 x 187 window and one message loop, built with the same toolchain and flags. Started with
// "/q" it leaves its window hidden, as Orvendal does then, and closes it at once: the cheapest
// run from start through one window and its loop to the end, to hold "/q" against. (Closing a
// window right after it was mapped would add Wine's two-second wait for a window manager that
// Xvfb does not have, which no Windows user ever pays.)
#include <windows.h>

#include <cstring>

namespace {

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = L"OrvendalBaseline";
  if (!RegisterClassW(&windowClass)) return 1;

  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Baseline", WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, 295, 187, nullptr, nullptr,
                                instance, nullptr);
  if (!window) return 1;
  if (std::strcmp(commandLine, "/q") == 0) {
    PostMessageW(window, WM_CLOSE, 0, 0);
  } else {
    ShowWindow(window, showCommand);
  }

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
