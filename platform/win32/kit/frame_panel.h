#pragma once
// An embedded 窗口EX: a panel inside its window, drawn with the frame's skin at its own size,
// shown and hidden by its own visibility setting together with every control placed on it. It
// lies above the controls beneath it.
#include "frame.h"
#include "kit_window.h"

namespace orv::kit {

class FramePanel final : public KitWindow {
 public:
  // The title-bar button press event, with the button's number.
  using PressHandler = std::function<void(int button)>;

  FramePanel(Kit& kit, const ControlData& data, KitWindow& parent, PressHandler onPress);

  // Repeating the current value changes nothing.
  void setVisible(bool visible);
  bool visible() const;

  void paintContent(Gdiplus::Graphics& graphics) override;
  static void registerWindowClass();

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  Frame frame_;
};

}  // namespace orv::kit
