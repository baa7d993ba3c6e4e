#pragma once
// 标签EX, the label: a child window whose window text is its caption, so screen readers and UI
// automation read what the user sees. It is drawn over its parent's skin, in its own colour, or
// in the pointer-over and pressed colours when it gives pointer feedback.
#include <functional>

#include "../../../resources/window_data.h"
#include "kit.h"
#include "kit_window.h"
#include "pointer_tracker.h"

namespace orv::kit {

class Label final : public KitWindow {
 public:
  // The left-press event, with the pointer's x and y in the label.
  using PressHandler = std::function<void(int x, int y)>;

  Label(Kit& kit, const ControlData& data, KitWindow& parent, PressHandler onPress);

  // Keeps its own copy as the window text and shows it at once.
  void setCaption(const Text& caption);

  void paintContent(Gdiplus::Graphics& graphics) override;
  static void registerWindowClass();

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  Colour currentColour() const;
  bool reactsToPointer() const { return static_cast<bool>(onPress_) || feedback_; }

  Kit& kit_;
  const ControlData& data_;
  bool feedback_;
  PressHandler onPress_;
  PointerTracker pointer_;
};

}  // namespace orv::kit
