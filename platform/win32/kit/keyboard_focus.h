#pragma once
// Tab and Shift+Tab between the buttons of a program window. The windows are no dialogs, so
// the kit moves the focus itself rather than through the dialog manager.
#include "../win32.h"

namespace orv::kit {

// Moves the focus from `from` (the window itself or one of its controls) to the next control
// that takes it, and turns the focus cues on, since the keyboard is now in use.
void tabToNextControl(HWND from);

}  // namespace orv::kit
