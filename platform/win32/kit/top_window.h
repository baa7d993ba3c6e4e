#pragma once
// A program window (窗口) built from its window data: a frameless top-level window that its
// skinning 窗口EX draws whole, with the kit controls on it. It is dragged by its title band, and
// its title-bar buttons close, maximise and restore it.
#include <functional>
#include <map>
#include <memory>

#include "../../../platform/events.h"
#include "../../../resources/window_data.h"
#include "button.h"
#include "frame.h"
#include "frame_panel.h"
#include "kit.h"
#include "kit_window.h"
#include "label.h"

namespace orv::kit {

class TopWindow final : public KitWindow {
 public:
  // Raises a control event of the window data: the handler bound to it, with its arguments.
  using EventRaiser = std::function<void(EventHandler, const EventArgs&)>;

  // Creates the window hidden, with all its controls, centred when its data says so. `owner`
  // may be null. Check created() before use.
  TopWindow(Kit& kit, const WindowData& data, HWND owner, EventRaiser raiser);

  bool created() const { return hwnd() != nullptr; }
  const WindowData& data() const { return data_; }
  Label* label(ControlId id);
  FramePanel* panel(ControlId id);

  // Runs when the window is asked to close, before it is destroyed.
  void setClosingHook(std::function<void()> hook) { closing_ = std::move(hook); }
  // Runs when the window is gone; the object may be released from there on.
  void setDestroyedHook(std::function<void()> hook) { destroyed_ = std::move(hook); }

  void paintContent(Gdiplus::Graphics& graphics) override;
  static void registerWindowClass(HICON icon, HICON smallIcon);

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void windowDestroyed() override;

 private:
  void createControls(Kit& kit);
  void titleButtonClicked(TitleButton button);
  void raise(EventHandler handler, const EventArgs& args);

  const WindowData& data_;
  EventRaiser raise_;
  std::unique_ptr<Frame> frame_;  // the frame that skins this window
  std::map<ControlId, std::unique_ptr<FramePanel>> panels_;
  std::map<ControlId, std::unique_ptr<Label>> labels_;
  std::map<ControlId, std::unique_ptr<Button>> buttons_;
  std::function<void()> closing_, destroyed_;
};

}  // namespace orv::kit
