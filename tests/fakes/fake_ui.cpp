#include "fake_ui.h"

#include <stdexcept>

namespace orv {

std::string nameOf(WindowId window) {
  return window == WindowId::startWindow ? "startWindow" : "pictureWindow";
}

std::string nameOf(ControlId control) {
  static const char* const kNames[] = {
      "窗口EX1", "窗口EX2",  "标签EX1",  "标签EX2",  "标签EX3", "标签EX4",
      "标签EX5", "标签EX6",  "标签EX7",  "标签EX8",  "标签EX9", "标签EX10",
      "标签EX11", "按钮EX1", "按钮EX2", "按钮EX3", "数据报1",
  };
  return kNames[static_cast<uint32_t>(control) - static_cast<uint32_t>(ControlId::窗口EX1)];
}

void FakeUi::setCaption(WindowId window, ControlId label, const Text& caption) {
  captions[{window, label}] = caption;
  journal.push_back("setCaption " + nameOf(window) + " " + nameOf(label));
}

void FakeUi::setWindowVisible(WindowId window, bool visible) {
  windowVisible[window] = visible;
  journal.push_back("setWindowVisible " + nameOf(window) + (visible ? " 1" : " 0"));
}

void FakeUi::setFrameVisible(WindowId window, ControlId frame, bool visible) {
  frameVisible[{window, frame}] = visible;
  journal.push_back("setFrameVisible " + nameOf(window) + " " + nameOf(frame) +
                    (visible ? " 1" : " 0"));
}

bool FakeUi::loadWindow(WindowId window, WindowId parent, bool modal) {
  loads.push_back(Load{window, parent, modal});
  journal.push_back("loadWindow " + nameOf(window) + " " + nameOf(parent) +
                    (modal ? " modal" : " modeless"));
  if (!modal) loaded.insert(window);
  return true;
}

void FakeUi::destroyWindow(WindowId window) {
  destroyRequests.push_back(window);
  journal.push_back("destroyWindow " + nameOf(window));
}

WindowHandle FakeUi::windowHandle(WindowId window) {
  return 0x10000 + static_cast<WindowHandle>(window);
}

void FakeUi::processEvents() { journal.push_back("processEvents"); }

DatagramControl& FakeUi::datagram(WindowId window, ControlId control) {
  if (window != WindowId::startWindow || control != ControlId::数据报1) {
    throw std::logic_error("no datagram control " + nameOf(window) + " " + nameOf(control));
  }
  return datagramControl;
}

std::optional<Text> FakeUi::caption(ControlId label) const {
  const auto written = captions.find({WindowId::startWindow, label});
  if (written == captions.end()) return std::nullopt;
  return written->second;
}

}  // namespace orv
