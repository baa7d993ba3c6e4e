#pragma once
// Finds the executable file of the process that owns a window.
#include "../platform/process_query.h"
#include "../platform/ui.h"

namespace orv {

// The full path of the executable of the window's process, with every "\??\" removed; the empty
// text when the process cannot be found or opened, its modules cannot be listed, or the path
// does not fit 255 bytes of code page 936 without loss. Where the system has no filtered module
// listing (before Vista) the plain one is asked. Pending events are processed once the process
// has been opened (twice when its modules were listed), so other handlers may run inside this
// call.
Text executablePathOfWindow(ProcessQuery& processes, Ui& ui, WindowHandle window);

}  // namespace orv
