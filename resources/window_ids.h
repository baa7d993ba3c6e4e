#pragma once
// Ids of the program's windows and controls, and of the handlers their events are bound to.
// Each control keeps the name it has in the window data, so a reader can go from a name to
// its one place in the code.
#include <cstdint>

namespace orv {

enum class WindowId : uint32_t {
  startWindow = 1,
  pictureWindow = 2,
};

enum class ControlId : uint32_t {
  窗口EX1 = 1,
  窗口EX2,
  标签EX1,
  标签EX2,
  标签EX3,
  标签EX4,
  标签EX5,
  标签EX6,
  标签EX7,
  标签EX8,
  标签EX9,
  标签EX10,
  标签EX11,
  按钮EX1,
  按钮EX2,
  按钮EX3,
  数据报1,
};

// The routines that control events are bound to in the window data.
enum class EventHandler : uint32_t {
  none = 0,
  onStartWindowCreated,
  onQueryClicked,
  onCalibrateClicked,
  onHelpClicked,
  onHelpPanelButton,
  onTipPressed,
  onCreateShortcutPressed,
  onTimeReply,
};

}  // namespace orv
