#pragma once
// 窗口EX, the skinned frame: the window skin with its title band, the frame icon, the title text,
// the title-bar buttons and the skin picture. It draws into whatever window hosts it (a whole
// program window, or an embedded panel) and handles the mouse on its title-bar buttons.
#include <functional>
#include <string>

#include "../../../resources/window_data.h"
#include "kit.h"
#include "pointer_tracker.h"
#include "resized_image.h"

namespace orv::kit {

class Frame {
 public:
  // The press event carries the button; the kit's own action follows only on a click, that is,
  // a release over the button that was pressed.
  using ButtonHandler = std::function<void(TitleButton)>;

  Frame(Kit& kit, const FrameSettings& settings, ButtonHandler onPress, ButtonHandler onClick);

  // The title is the host's window text, so what is drawn is what screen readers read.
  void paint(Gdiplus::Graphics& graphics, SIZE size, bool maximised, const std::wstring& title);

  // True on the title band outside the title-bar buttons: where a window is dragged by.
  bool isCaption(POINT clientPoint, SIZE size) const;

  // The mouse messages of the hosting window. True when the message was the frame's.
  bool handleMouse(HWND host, UINT message, LPARAM lParam);
  // The host changed size under a still pointer: the buttons moved, so find what it is over.
  void hostResized(HWND host);

 private:
  int buttonAt(POINT point, SIZE size) const;
  RECT buttonRect(int index, SIZE size) const;
  void redrawTitleBand(HWND host) const;

  Kit& kit_;
  const FrameSettings& settings_;
  ButtonHandler onPress_, onClick_;
  PointerTracker pointer_;
  ResizedImage skin_, icon_, picture_;
  SIZE size_{};  // the host's client size at its last paint or mouse message
};

}  // namespace orv::kit
