#include "panels.h"

namespace orv {

void onHelpClicked(Ui& ui) { ui.setFrameVisible(WindowId::startWindow, ControlId::窗口EX2, true); }

void onHelpPanelButton(Ui& ui, int /*button*/) {
  ui.setFrameVisible(WindowId::startWindow, ControlId::窗口EX2, false);
}

void onTipPressed(Ui& ui, int /*value1*/, int /*value2*/) {
  if (ui.isWindowLoaded(WindowId::pictureWindow)) return;
  ui.loadWindow(WindowId::pictureWindow, WindowId::startWindow, /*modal=*/true);
}

}  // namespace orv
