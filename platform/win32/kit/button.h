#pragma once
// 按钮EX, the button: a child window whose window text is its caption, drawn from the button
// skin in its normal, pointer-over and pressed looks. It clicks when the left button is released
// over it after going down on it, or with Space or Enter while it has the keyboard focus.
#include <functional>

#include "../../../resources/window_data.h"
#include "kit.h"
#include "kit_window.h"
#include "pointer_tracker.h"
#include "resized_image.h"

namespace orv::kit {

class Button final : public KitWindow {
 public:
  using ClickHandler = std::function<void()>;

  Button(Kit& kit, const ControlData& data, KitWindow& parent, ClickHandler onClick);

  void paintContent(Gdiplus::Graphics& graphics) override;
  static void registerWindowClass();

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void paintFlatFace(Gdiplus::Graphics& graphics, const Gdiplus::Rect& box, VisualState state);
  void click();

  Kit& kit_;
  const ControlData& data_;
  ClickHandler onClick_;
  PointerTracker pointer_;
  ResizedImage skin_;
  bool keyDown_ = false;  // Space is held: the button looks pressed until it is let go
};

}  // namespace orv::kit
