#include "window_data.h"

#include <algorithm>

// The tables name only the fields that differ from their defaults; GCC 12 still warns about the
// rest even when every initialiser is designated.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orv {
namespace {

static_assert(std::variant_size_v<KindSettings> == 4 &&
              std::is_same_v<std::variant_alternative_t<0, KindSettings>, FrameSettings> &&
              std::is_same_v<std::variant_alternative_t<1, KindSettings>, LabelSettings> &&
              std::is_same_v<std::variant_alternative_t<2, KindSettings>, ButtonSettings> &&
              std::is_same_v<std::variant_alternative_t<3, KindSettings>, DatagramSettings>,
              "ControlData::kind() reads the kind from the settings' alternative");

// The three label placements: captions lean on the values they name, values and help lines read
// from the left, and the short standalone words sit in the middle of their boxes.
const LabelSettings kCaption{.placement = TextPlacement::right};
const LabelSettings kValue{.placement = TextPlacement::left};
const LabelSettings kStandalone{.placement = TextPlacement::centre};
const LabelSettings kStandalonePressable{.placement = TextPlacement::centre, .pointerFeedback = true};

constexpr FontStyle kBold{.bold = true};
constexpr FontStyle kUnderlined{.underline = true};

WindowData startWindow() {
  return {
      .id = WindowId::startWindow,
      .width = 295,
      .height = 187,
      .visible = false,
      .minimiseBox = false,
      .created = EventHandler::onStartWindowCreated,
      .controls = {
          {.id = ControlId::窗口EX1, .name = "窗口EX1", .x = 0, .y = 1, .width = 48, .height = 48,
           .settings = FrameSettings{.mode = FrameMode::windowSkin,
                                     .title = "Orvendal2.0" + blankText(8) + "by Kelvaro",
                                     .icon = "FRAME_ICON_ICO",
                                     .titleButtons = {TitleButton::close}}},
          {.id = ControlId::标签EX4, .name = "标签EX4", .x = 13, .y = 48, .width = 80, .height = 24,
           .text = "Morvessa时间：", .settings = kCaption},
          {.id = ControlId::标签EX1, .name = "标签EX1", .x = 93, .y = 48, .width = 184, .height = 24,
           .text = "1900年01月01日00时00分00秒", .settings = kValue},
          {.id = ControlId::标签EX5, .name = "标签EX5", .x = 13, .y = 80, .width = 80, .height = 24,
           .text = "当前时间：", .settings = kCaption},
          {.id = ControlId::标签EX2, .name = "标签EX2", .x = 93, .y = 80, .width = 184, .height = 24,
           .text = "1900年01月01日00时00分00秒", .settings = kValue},
          {.id = ControlId::按钮EX2, .name = "按钮EX2", .x = 47, .y = 120, .width = 80, .height = 32,
           .text = "查询时间", .handler = EventHandler::onQueryClicked, .settings = ButtonSettings{}},
          {.id = ControlId::按钮EX1, .name = "按钮EX1", .x = 161, .y = 120, .width = 80, .height = 32,
           .text = "校准时间", .handler = EventHandler::onCalibrateClicked,
           .settings = ButtonSettings{}},
          {.id = ControlId::按钮EX3, .name = "按钮EX3", .x = 1, .y = 163, .width = 24, .height = 20,
           .text = "?", .font = kBold, .handler = EventHandler::onHelpClicked,
           .settings = ButtonSettings{.skinImage = false}},
          {.id = ControlId::标签EX6, .name = "标签EX6", .x = 55, .y = 162, .width = 184, .height = 22,
           .text = "误差：", .textColour = kViolet, .font = kBold, .settings = kStandalone},
          {.id = ControlId::标签EX3, .name = "标签EX3", .x = 245, .y = 162, .width = 48, .height = 22,
           .text = "扔狗粮", .textColour = kRed, .handler = EventHandler::onTipPressed,
           .settings = kStandalonePressable},
          {.id = ControlId::窗口EX2, .name = "窗口EX2", .x = 13, .y = 26, .width = 269, .height = 134,
           .handler = EventHandler::onHelpPanelButton,
           .settings = FrameSettings{.mode = FrameMode::embedded,
                                     .visible = false,
                                     .icon = "FRAME_ICON_JPG",
                                     .titleButtons = {TitleButton::close}}},
          {.id = ControlId::标签EX7, .name = "标签EX7", .parent = ControlId::窗口EX2, .x = 19, .y = 22,
           .width = 216, .height = 24, .text = "使用帮助", .textColour = kRed,
           .settings = kStandalone},
          {.id = ControlId::标签EX9, .name = "标签EX9", .parent = ControlId::窗口EX2, .x = 6, .y = 56,
           .width = 261, .height = 16, .text = "1：本程序使用公共时钟服务器用作时间校准",
           .settings = kValue},
          {.id = ControlId::标签EX8, .name = "标签EX8", .parent = ControlId::窗口EX2, .x = 6, .y = 80,
           .width = 189, .height = 16, .text = "2：支持附加参数“/q”自动校准", .settings = kValue},
          {.id = ControlId::标签EX11, .name = "标签EX11", .parent = ControlId::窗口EX2, .x = 203,
           .y = 80, .width = 58, .height = 16, .text = "立即创建", .textColour = kRed,
           .font = kUnderlined, .handler = EventHandler::onCreateShortcutPressed,
           .settings = kStandalonePressable},
          {.id = ControlId::标签EX10, .name = "标签EX10", .parent = ControlId::窗口EX2, .x = 6,
           .y = 104, .width = 253, .height = 16, .text = "3：喜欢本程序请右下角给作者扔点狗粮",
           .settings = kValue},
          {.id = ControlId::数据报1, .name = "数据报1", .x = 320, .y = 104, .width = 26, .height = 26,
           .visible = false, .handler = EventHandler::onTimeReply,
           .settings = DatagramSettings{.localPort = 123}},
      }};
}

WindowData pictureWindow() {
  return {.id = WindowId::pictureWindow,
          .width = 314,
          .height = 357,
          .visible = true,
          .controls = {
              {.id = ControlId::窗口EX1, .name = "窗口EX1", .x = 0, .y = 0, .width = 48, .height = 48,
               .settings = FrameSettings{.mode = FrameMode::windowSkin,
                                         .icon = "FRAME_ICON_JPG",
                                         .titleButtons = {TitleButton::close, TitleButton::maximise},
                                         .skinPicture = "PICTURE_PNG"}},
          }};
}

}  // namespace

const ControlData* WindowData::control(ControlId wanted) const {
  auto found = std::ranges::find(controls, wanted, &ControlData::id);
  return found == controls.end() ? nullptr : &*found;
}

const ControlData* WindowData::skinFrame() const {
  auto found = std::ranges::find_if(controls, [](const ControlData& c) {
    return c.frame() && c.frame()->mode == FrameMode::windowSkin;
  });
  return found == controls.end() ? nullptr : &*found;
}

const WindowData* findWindowData(WindowId window) {
  static const WindowData windows[] = {startWindow(), pictureWindow()};
  for (const WindowData& data : windows) {
    if (data.id == window) return &data;
  }
  return nullptr;
}

}  // namespace orv
