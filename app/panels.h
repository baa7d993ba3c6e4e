#pragma once
// The help panel on the start window and the picture window behind "扔狗粮".
#include "../platform/ui.h"

namespace orv {

// "?": shows the help panel over the time labels and buttons.
void onHelpClicked(Ui& ui);

// Any title-bar button of the help panel hides it; the button's number does not matter, and the
// panel itself is kept so that "?" can show it again.
void onHelpPanelButton(Ui& ui, int button);

// "扔狗粮": opens the picture window as a dialog of the start window, unless it is open already.
// Returns only when that window has closed.
void onTipPressed(Ui& ui, int value1, int value2);

}  // namespace orv
