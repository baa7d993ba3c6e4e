#pragma once
// The window data: the stored description of the program's two windows and of every control on
// them, as plain tables. The runtime builds a fresh window from these on every load, and nothing
// in here knows how a window is drawn.
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "../platform/text.h"
#include "window_ids.h"

namespace orv {

struct Colour {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Colour&) const = default;
};

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kRed{255, 0, 0};
inline constexpr Colour kViolet{144, 0, 255};
inline constexpr Colour kBlue{0, 0, 255};

// Labels with pointer feedback show these instead of their own colour.
inline constexpr Colour kPointerOverColour = kBlue;
inline constexpr Colour kPressedColour = kRed;

// Every label, button and frame title uses one face at one size; only the style differs.
inline const Text kKitFontFace = "宋体";
inline constexpr int kKitFontPixels = 12;

struct FontStyle {
  bool bold = false;
  bool underline = false;
  bool operator==(const FontStyle&) const = default;
};

enum class ControlKind { frame, label, button, datagram };

// Where a label puts its text inside its own rectangle; all three are vertically centred.
enum class TextPlacement { right, left, centre };

// A frame either draws the whole window it belongs to, or is a panel inside that window.
enum class FrameMode { windowSkin, embedded };

// A title-bar button, by the number that the frame's press event carries.
enum class TitleButton : int { close = 1, maximise = 2 };

// Images are named by their resource names in the executable.
struct FrameSettings {
  FrameMode mode = FrameMode::windowSkin;
  bool visible = true;  // the frame's own visibility, apart from the common visible flag
  Text title;
  const char* icon = nullptr;
  std::vector<TitleButton> titleButtons;  // right to left
  const char* skinPicture = nullptr;      // drawn over the body, fitted and centred
};

struct LabelSettings {
  TextPlacement placement = TextPlacement::left;
  bool pointerFeedback = false;
};

struct ButtonSettings {
  bool skinImage = true;  // false: the skin's flat face, without its image
};

struct DatagramSettings {
  int localPort = 0;
};

using KindSettings = std::variant<FrameSettings, LabelSettings, ButtonSettings, DatagramSettings>;

struct ControlData {
  ControlId id{};
  Text name;                        // the name in the window data, e.g. "标签EX6"
  std::optional<ControlId> parent;  // empty: the window itself
  int x = 0, y = 0, width = 0, height = 0;
  Text text;
  Colour textColour = kBlack;
  FontStyle font;
  bool visible = true;
  // The one event a kind raises: a frame's title-button press, a label's left press, a button's
  // click, a datagram's arrival.
  EventHandler handler = EventHandler::none;
  KindSettings settings;

  // The settings' alternatives stand in the order of ControlKind.
  ControlKind kind() const { return static_cast<ControlKind>(settings.index()); }
  const FrameSettings* frame() const { return std::get_if<FrameSettings>(&settings); }
  const LabelSettings* label() const { return std::get_if<LabelSettings>(&settings); }
  const ButtonSettings* button() const { return std::get_if<ButtonSettings>(&settings); }
  const DatagramSettings* datagram() const { return std::get_if<DatagramSettings>(&settings); }
};

struct WindowData {
  WindowId id{};
  int x = 50, y = 50;  // stored, but unused while the window is centred
  int width = 0, height = 0;
  bool visible = true;
  bool centred = true;
  bool minimiseBox = true;
  EventHandler created = EventHandler::none;
  std::vector<ControlData> controls;  // parents before their children

  const ControlData* control(ControlId control) const;
  // The frame that draws this window, if it has one.
  const ControlData* skinFrame() const;
};

// Null when the window data has no such window.
const WindowData* findWindowData(WindowId window);

}  // namespace orv
