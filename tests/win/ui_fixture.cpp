/*
 * Implements the UI test helpers: RecordingSink copies each event into a list and runs an optional
 * hook inside it, render captures a window's client area as 0xRRGGBB pixels, and afterDelay runs
 * one-shot actions from thread timers kept in a shared map keyed by timer id. UiFixture
 * initialises the runtime and, on teardown, releases it, kills every pending timer and empties the
 * message queue.
 */
#include "ui_fixture.h"

#include <cstdlib>
#include <map>

namespace orv::test {

void RecordingSink::handleEvent(EventHandler handler, const EventArgs& args) {
  RecordedEvent event{handler, args.value1, args.value2, {}};
  if (args.datagram) event.datagram = args.datagram->data;
  events.push_back(event);
  // The hook runs after recording, so it already sees its own event in events.
  if (during) during(handler);
}

std::vector<EventHandler> RecordingSink::handlers() const {
  std::vector<EventHandler> all;
  for (const RecordedEvent& event : events) all.push_back(event.handler);
  return all;
}

int Picture::count(uint32_t rgb, int tolerance) const {
  int matches = 0;
  for (uint32_t pixel : pixels) {
    bool similar = true;
    for (int shift : {0, 8, 16}) {
      // Compares the blue, green and red bytes one by one: pixel 0x102030 against 0x000000 at
      // tolerance 40 differs by 48 in its low byte, so it does not count.
      similar = similar && std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                              static_cast<int>((rgb >> shift) & 0xFF)) <= tolerance;
    }
    matches += similar;
  }
  return matches;
}

Picture render(HWND window) {
  Picture picture;
  RECT client{};
  GetClientRect(window, &client);
  picture.width = client.right;
  picture.height = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = picture.width;
  // A negative height makes the bitmap top-down, so row y starts at pixels[y * width] as
  // Picture::at expects.
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  // Flushes batched GDI drawing so the bits are complete before they are read.
  GdiFlush();
  const auto* pixels = static_cast<const uint32_t*>(bits);
  for (int i = 0; i < picture.width * picture.height; ++i) picture.pixels.push_back(pixels[i] & 0xFFFFFF);
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return picture;
}

namespace {

std::map<UINT_PTR, std::function<void()>>& pendingActions() {
  static std::map<UINT_PTR, std::function<void()>> actions;
  return actions;
}

void CALLBACK runPendingAction(HWND, UINT, UINT_PTR timer, DWORD) {
  // Killed first because a SetTimer timer repeats; this makes every action run once.
  KillTimer(nullptr, timer);
  auto found = pendingActions().find(timer);
  if (found == pendingActions().end()) return;
  // Taken out of the map before it runs, so an action that calls afterDelay changes the map
  // without touching the entry being run.
  std::function<void()> action = std::move(found->second);
  pendingActions().erase(found);
  action();
}

}  // namespace

void afterDelay(unsigned delayMs, std::function<void()> action) {
  pendingActions()[SetTimer(nullptr, 0, delayMs, runPendingAction)] = std::move(action);
}

UiFixture::UiFixture() { runtime.initialiseRuntime(); }

UiFixture::~UiFixture() {
  runtime.releaseResources();
  for (auto& [timer, action] : pendingActions()) KillTimer(nullptr, timer);
  pendingActions().clear();
  // Nothing a test left in the queue, a quit request least of all, may reach the next one.
  MSG message;
  // The count bounds the drain should messages keep arriving.
  for (int i = 0; i < 10000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
  }
}

HWND UiFixture::control(WindowId id, ControlId control) {
  const HWND top = window(id);
  if (!top) return nullptr;
  if (HWND direct = GetDlgItem(top, static_cast<int>(control))) return direct;
  for (HWND child = GetWindow(top, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (HWND nested = GetDlgItem(child, static_cast<int>(control))) return nested;
  }
  return nullptr;
}

}  // namespace orv::test
