/*
 * Checks the help panel and the picture window. The question mark shows the panel and any title
 * button hides it. The picture window is loaded as a modal dialog of the start window, but only
 * while it is not already loaded.
 */
#include "app/panels.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_ui.h"

namespace orv {
namespace {

bool helpPanelShown(FakeUi& ui) { return ui.frameVisible[{WindowId::startWindow, ControlId::窗口EX2}]; }

TEST(HelpPanel, QuestionMarkShowsAndAnyTitleButtonHides) {
  FakeUi ui;
  onHelpClicked(ui);
  EXPECT_TRUE(helpPanelShown(ui));
  onHelpClicked(ui);
  EXPECT_TRUE(helpPanelShown(ui));
  // Showing twice leaves the panel shown, and every button value, even -1 and 7, hides it.
  for (const int button : {0, 1, 2, -1, 7}) {
    onHelpPanelButton(ui, button);
    EXPECT_FALSE(helpPanelShown(ui)) << button;
    onHelpClicked(ui);
    EXPECT_TRUE(helpPanelShown(ui)) << button;
  }
}

TEST(PictureWindow, OpensAsDialogOfTheStartWindowOnlyWhenNotOpen) {
  FakeUi ui;
  onTipPressed(ui, 10, 4);
  ASSERT_EQ(ui.loads.size(), 1u);
  EXPECT_EQ(ui.loads[0].window, WindowId::pictureWindow);
  EXPECT_EQ(ui.loads[0].parent, WindowId::startWindow);
  EXPECT_TRUE(ui.loads[0].modal);

  // Closed again when the dialog returned, so the next press opens it again.
  onTipPressed(ui, 0, 0);
  EXPECT_EQ(ui.loads.size(), 2u);

  // Once the window counts as loaded, the next press loads nothing.
  ui.loaded.insert(WindowId::pictureWindow);
  onTipPressed(ui, 0, 0);
  EXPECT_EQ(ui.loads.size(), 2u);
}

}  // namespace
}  // namespace orv
