#pragma once
// A runtime with its windows for the Windows-side tests of the kit and the runtime: a sink that
// records every event, lookups of the kit's child windows by control id, and a way to see what
// a window draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/win32/win32_runtime.h"

namespace orv::test {

struct RecordedEvent {
  EventHandler handler;
  int value1, value2;
  ByteArray datagram;  // a copy: the datagram itself is valid only during its event
};

class RecordingSink final : public EventSink {
 public:
  void handleEvent(EventHandler handler, const EventArgs& args) override;
  std::vector<EventHandler> handlers() const;

  std::vector<RecordedEvent> events;
  // Runs inside the event, for tests that look at the state at that moment.
  std::function<void(EventHandler)> during;
};

// The pixels a window draws for its client area, as 0xRRGGBB.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // How many pixels lie within `tolerance` of `rgb` in every channel.
  int count(uint32_t rgb, int tolerance = 40) const;
};
Picture render(HWND window);

// Runs `action` once, from a timer of this thread, when messages are next dispatched after
// `delayMs`: the way to act from inside a loop that a test has entered.
void afterDelay(unsigned delayMs, std::function<void()> action);

class UiFixture : public ::testing::Test {
 protected:
  UiFixture();
  ~UiFixture() override;

  void loadStartWindow() { runtime.loadStartWindow(sink); }
  HWND window(WindowId id) { return reinterpret_cast<HWND>(runtime.windowHandle(id)); }
  // A kit control of a loaded window, on the window itself or on one of its panels.
  HWND control(WindowId id, ControlId control);

  Win32Runtime runtime;
  RecordingSink sink;
};

}  // namespace orv::test
