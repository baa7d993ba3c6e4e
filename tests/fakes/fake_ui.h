#pragma once
// Windows that exist only as records: the captions each label was given, what was shown, hidden,
// loaded and destroyed, and one journal of every call in order. Its datagram control is a
// FakeDatagram.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../../platform/ui.h"
#include "fake_datagram.h"

namespace orv {

class FakeUi : public Ui {
 public:
  struct Load {
    WindowId window;
    WindowId parent;
    bool modal;
  };

  void setCaption(WindowId window, ControlId label, const Text& caption) override;
  void setWindowVisible(WindowId window, bool visible) override;
  void setFrameVisible(WindowId window, ControlId frame, bool visible) override;
  bool isWindowLoaded(WindowId window) override { return loaded.count(window) != 0; }
  // A modal load returns when the window has closed again, so it does not stay loaded.
  bool loadWindow(WindowId window, WindowId parent, bool modal) override;
  void destroyWindow(WindowId window) override;
  WindowHandle windowHandle(WindowId window) override;
  void processEvents() override;
  // Only 数据报1 on the start window exists; asking for any other control throws.
  DatagramControl& datagram(WindowId window, ControlId control) override;

  // The caption last written into a start-window label, if any was.
  std::optional<Text> caption(ControlId label) const;

  std::map<std::pair<WindowId, ControlId>, Text> captions;
  std::map<WindowId, bool> windowVisible;
  std::map<std::pair<WindowId, ControlId>, bool> frameVisible;
  std::set<WindowId> loaded{WindowId::startWindow};
  std::vector<Load> loads;
  std::vector<WindowId> destroyRequests;
  // "setCaption startWindow 标签EX6", "destroyWindow startWindow", "setWindowVisible startWindow
  // 0", "setFrameVisible startWindow 窗口EX2 1", "loadWindow pictureWindow startWindow modal", ...
  std::vector<std::string> journal;
  FakeDatagram datagramControl;
};

// The window data's name of a window or control, as the journal writes it.
std::string nameOf(WindowId window);
std::string nameOf(ControlId control);

}  // namespace orv
