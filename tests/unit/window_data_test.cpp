#include "resources/window_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace orv {
namespace {

using ::testing::ElementsAre;

const WindowData& start() { return *findWindowData(WindowId::startWindow); }
const WindowData& picture() { return *findWindowData(WindowId::pictureWindow); }

const ControlData& startControl(ControlId id) {
  const ControlData* control = start().control(id);
  EXPECT_NE(control, nullptr);
  return *control;
}

struct Rect {
  int left, top, right, bottom;
};

Rect rectOf(const ControlData& c) { return {c.x, c.y, c.x + c.width, c.y + c.height}; }

bool overlaps(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(WindowData, BothWindowsAreStoredWithTheirSizeVisibilityAndPlacement) {
  ASSERT_NE(findWindowData(WindowId::startWindow), nullptr);
  ASSERT_NE(findWindowData(WindowId::pictureWindow), nullptr);
  EXPECT_EQ(findWindowData(static_cast<WindowId>(99)), nullptr);

  EXPECT_EQ(start().width, 295);
  EXPECT_EQ(start().height, 187);
  EXPECT_FALSE(start().visible);
  EXPECT_TRUE(start().centred);
  EXPECT_FALSE(start().minimiseBox);
  EXPECT_EQ(start().created, EventHandler::onStartWindowCreated);

  EXPECT_EQ(picture().width, 314);
  EXPECT_EQ(picture().height, 357);
  EXPECT_TRUE(picture().visible);
  EXPECT_TRUE(picture().centred);
  EXPECT_TRUE(picture().minimiseBox);
  EXPECT_EQ(picture().created, EventHandler::none);
}

struct ControlRow {
  ControlId id;
  const char* name;
  ControlKind kind;
  EventHandler handler;
};

// Every control of the start window, its name in the window data, its kind and its binding.
const ControlRow kStartControls[] = {
    {ControlId::窗口EX1, "窗口EX1", ControlKind::frame, EventHandler::none},
    {ControlId::窗口EX2, "窗口EX2", ControlKind::frame, EventHandler::onHelpPanelButton},
    {ControlId::标签EX1, "标签EX1", ControlKind::label, EventHandler::none},
    {ControlId::标签EX2, "标签EX2", ControlKind::label, EventHandler::none},
    {ControlId::标签EX3, "标签EX3", ControlKind::label, EventHandler::onTipPressed},
    {ControlId::标签EX4, "标签EX4", ControlKind::label, EventHandler::none},
    {ControlId::标签EX5, "标签EX5", ControlKind::label, EventHandler::none},
    {ControlId::标签EX6, "标签EX6", ControlKind::label, EventHandler::none},
    {ControlId::标签EX7, "标签EX7", ControlKind::label, EventHandler::none},
    {ControlId::标签EX8, "标签EX8", ControlKind::label, EventHandler::none},
    {ControlId::标签EX9, "标签EX9", ControlKind::label, EventHandler::none},
    {ControlId::标签EX10, "标签EX10", ControlKind::label, EventHandler::none},
    {ControlId::标签EX11, "标签EX11", ControlKind::label, EventHandler::onCreateShortcutPressed},
    {ControlId::按钮EX1, "按钮EX1", ControlKind::button, EventHandler::onCalibrateClicked},
    {ControlId::按钮EX2, "按钮EX2", ControlKind::button, EventHandler::onQueryClicked},
    {ControlId::按钮EX3, "按钮EX3", ControlKind::button, EventHandler::onHelpClicked},
    {ControlId::数据报1, "数据报1", ControlKind::datagram, EventHandler::onTimeReply},
};

TEST(WindowData, StartWindowHoldsSeventeenNamedControlsWithTheirBindings) {
  ASSERT_EQ(start().controls.size(), std::size(kStartControls));
  std::set<ControlId> ids;
  std::set<Text> names;
  for (const ControlData& c : start().controls) {
    ids.insert(c.id);
    names.insert(c.name);
  }
  EXPECT_EQ(ids.size(), start().controls.size()) << "control ids repeat";
  EXPECT_EQ(names.size(), start().controls.size()) << "control names repeat";

  for (const ControlRow& row : kStartControls) {
    SCOPED_TRACE(row.name);
    const ControlData& c = startControl(row.id);
    EXPECT_EQ(c.name, row.name);
    EXPECT_EQ(c.kind(), row.kind);
    EXPECT_EQ(c.handler, row.handler);
  }
}

TEST(WindowData, HelpPanelHoldsExactlyItsFiveLabels) {
  std::vector<ControlId> onPanel;
  for (const ControlData& c : start().controls) {
    if (c.parent) {
      EXPECT_EQ(*c.parent, ControlId::窗口EX2) << c.name;
      onPanel.push_back(c.id);
    }
  }
  EXPECT_THAT(onPanel, ElementsAre(ControlId::标签EX7, ControlId::标签EX9, ControlId::标签EX8,
                                   ControlId::标签EX11, ControlId::标签EX10));
}

TEST(WindowData, ParentsComeBeforeTheirChildren) {
  std::set<ControlId> seen;
  for (const ControlData& c : start().controls) {
    if (c.parent) {
      EXPECT_TRUE(seen.count(*c.parent)) << c.name << " comes before its parent";
    }
    seen.insert(c.id);
  }
}

TEST(WindowData, EveryShownControlLiesInsideItsParent) {
  for (const ControlData& c : start().controls) {
    if (!c.visible || (c.frame() && c.frame()->mode == FrameMode::windowSkin)) continue;
    SCOPED_TRACE(c.name);
    int parentWidth = start().width, parentHeight = start().height;
    if (c.parent) {
      parentWidth = startControl(*c.parent).width;
      parentHeight = startControl(*c.parent).height;
    }
    EXPECT_GE(c.x, 0);
    EXPECT_GE(c.y, 0);
    EXPECT_LE(c.x + c.width, parentWidth);
    EXPECT_LE(c.y + c.height, parentHeight);
  }
}

TEST(WindowData, HelpPanelCoversTheTimeRowsAndButtonsButNotTheBottomRow) {
  const Rect panel = rectOf(startControl(ControlId::窗口EX2));
  for (ControlId covered : {ControlId::标签EX4, ControlId::标签EX1, ControlId::标签EX5,
                            ControlId::标签EX2, ControlId::按钮EX2, ControlId::按钮EX1}) {
    EXPECT_TRUE(overlaps(panel, rectOf(startControl(covered)))) << startControl(covered).name;
  }
  for (ControlId free : {ControlId::按钮EX3, ControlId::标签EX6, ControlId::标签EX3}) {
    EXPECT_FALSE(overlaps(panel, rectOf(startControl(free)))) << startControl(free).name;
  }
}

TEST(WindowData, FramesAreSetUpAsSkinOrEmbeddedPanel) {
  const FrameSettings& startFrame = *start().skinFrame()->frame();
  EXPECT_EQ(start().skinFrame()->id, ControlId::窗口EX1);
  EXPECT_TRUE(startFrame.visible);
  EXPECT_THAT(startFrame.titleButtons, ElementsAre(TitleButton::close));
  EXPECT_STREQ(startFrame.icon, "FRAME_ICON_ICO");
  EXPECT_EQ(startFrame.skinPicture, nullptr);

  const FrameSettings& panel = *startControl(ControlId::窗口EX2).frame();
  EXPECT_EQ(panel.mode, FrameMode::embedded);
  EXPECT_FALSE(panel.visible);
  EXPECT_EQ(panel.title, "");
  EXPECT_STREQ(panel.icon, "FRAME_ICON_JPG");
  EXPECT_THAT(panel.titleButtons, ElementsAre(TitleButton::close));

  ASSERT_EQ(picture().controls.size(), 1u);
  ASSERT_NE(picture().skinFrame(), nullptr);
  const FrameSettings& pictureFrame = *picture().skinFrame()->frame();
  EXPECT_EQ(picture().skinFrame()->id, ControlId::窗口EX1);
  EXPECT_EQ(pictureFrame.title, "");
  EXPECT_STREQ(pictureFrame.icon, "FRAME_ICON_JPG");
  EXPECT_THAT(pictureFrame.titleButtons, ElementsAre(TitleButton::close, TitleButton::maximise));
  EXPECT_STREQ(pictureFrame.skinPicture, "PICTURE_PNG");
}

TEST(WindowData, StartTitleIsTheProductNameThenEightBlanks) {
  const Text& title = start().skinFrame()->frame()->title;
  ASSERT_GT(title.size(), 19u);
  EXPECT_EQ(title.substr(0, 19), "Orvendal2.0        ");
  EXPECT_NE(title[19], ' ') << "more than eight blanks";
}

// The texts must reach the executable as code page 936 bytes, whatever the source encoding.
TEST(WindowData, TextsAreCodePage936) {
  struct Case {
    ControlId id;
    std::string bytes;
  } cases[] = {
      {ControlId::标签EX4, "Morvessa\xCA\xB1\xBC\xE4\xA3\xBA"},  // 时间：
      {ControlId::标签EX6, "\xCE\xF3\xB2\xEE\xA3\xBA"},          // 误差：
      {ControlId::按钮EX3, "?"},
      {ControlId::标签EX8, "2\xA3\xBA\xD6\xA7\xB3\xD6\xB8\xBD\xBC\xD3\xB2\xCE\xCA\xFD"
                         "\xA1\xB0/q\xA1\xB1\xD7\xD4\xB6\xAF\xD0\xA3\xD7\xBC"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(startControl(c.id).text, c.bytes) << startControl(c.id).name;
  }
  EXPECT_EQ(kKitFontFace, "\xCB\xCE\xCC\xE5");  // 宋体
}

TEST(WindowData, ColoursFontsAndFeedbackAreWhereTheyBelong) {
  struct Case {
    ControlId id;
    Colour colour;
    FontStyle font;
    bool feedback;
  } cases[] = {
      {ControlId::标签EX1, kBlack, {}, false},      {ControlId::标签EX2, kBlack, {}, false},
      {ControlId::标签EX3, kRed, {}, true},         {ControlId::标签EX4, kBlack, {}, false},
      {ControlId::标签EX5, kBlack, {}, false},      {ControlId::标签EX6, kViolet, {.bold = true}, false},
      {ControlId::标签EX7, kRed, {}, false},        {ControlId::标签EX8, kBlack, {}, false},
      {ControlId::标签EX9, kBlack, {}, false},      {ControlId::标签EX10, kBlack, {}, false},
      {ControlId::标签EX11, kRed, {.underline = true}, true},
  };
  for (const Case& c : cases) {
    const ControlData& label = startControl(c.id);
    SCOPED_TRACE(label.name);
    ASSERT_NE(label.label(), nullptr);
    EXPECT_EQ(label.textColour, c.colour);
    EXPECT_EQ(label.font, c.font);
    EXPECT_EQ(label.label()->pointerFeedback, c.feedback);
  }
  EXPECT_EQ(startControl(ControlId::按钮EX3).font, (FontStyle{.bold = true}));
  EXPECT_EQ(startControl(ControlId::按钮EX1).font, FontStyle{});
  EXPECT_FALSE(startControl(ControlId::按钮EX3).button()->skinImage);
  EXPECT_TRUE(startControl(ControlId::按钮EX1).button()->skinImage);
  EXPECT_TRUE(startControl(ControlId::按钮EX2).button()->skinImage);
}

TEST(WindowData, LabelsFallIntoThreePlacementGroups) {
  auto placement = [](ControlId id) { return startControl(id).label()->placement; };
  const std::vector<std::vector<ControlId>> groups = {
      {ControlId::标签EX4, ControlId::标签EX5},
      {ControlId::标签EX1, ControlId::标签EX2, ControlId::标签EX8, ControlId::标签EX9,
       ControlId::标签EX10},
      {ControlId::标签EX3, ControlId::标签EX6, ControlId::标签EX7, ControlId::标签EX11},
  };
  std::set<TextPlacement> distinct;
  for (const auto& group : groups) {
    for (ControlId id : group) EXPECT_EQ(placement(id), placement(group.front())) << startControl(id).name;
    distinct.insert(placement(group.front()));
  }
  EXPECT_EQ(distinct.size(), groups.size());
}

TEST(WindowData, DatagramControlIsHiddenOnPort123) {
  const ControlData& datagram = startControl(ControlId::数据报1);
  EXPECT_FALSE(datagram.visible);
  EXPECT_EQ(datagram.datagram()->localPort, 123);
}

}  // namespace
}  // namespace orv
