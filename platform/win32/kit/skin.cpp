#include "skin.h"

#include <array>

namespace orv::kit {

const char* buttonSkinImage(VisualState state) {
  switch (state) {
    case VisualState::hot:
      return "SKIN_BUTTON_HOT_PNG";
    case VisualState::pressed:
      return "SKIN_BUTTON_PRESSED_PNG";
    case VisualState::normal:
      break;
  }
  return "SKIN_BUTTON_PNG";
}

const char* titleButtonImage(TitleButton button, bool maximised, VisualState state) {
  using Names = std::array<const char*, 3>;  // normal, hot, pressed
  static constexpr Names close{"TITLE_CLOSE_PNG", "TITLE_CLOSE_HOT_PNG", "TITLE_CLOSE_PRESSED_PNG"};
  static constexpr Names maximise{"TITLE_MAX_PNG", "TITLE_MAX_HOT_PNG", "TITLE_MAX_PRESSED_PNG"};
  static constexpr Names restore{"TITLE_RESTORE_PNG", "TITLE_RESTORE_HOT_PNG",
                                 "TITLE_RESTORE_PRESSED_PNG"};
  const Names& names = button == TitleButton::close ? close : maximised ? restore : maximise;
  return names[static_cast<size_t>(state)];
}

const std::vector<const char*>& skinImages() {
  static const std::vector<const char*> names = [] {
    std::vector<const char*> all{kWindowSkin};
    for (VisualState state : {VisualState::normal, VisualState::hot, VisualState::pressed}) {
      all.push_back(buttonSkinImage(state));
      all.push_back(titleButtonImage(TitleButton::close, false, state));
      all.push_back(titleButtonImage(TitleButton::maximise, false, state));
      all.push_back(titleButtonImage(TitleButton::maximise, true, state));
    }
    return all;
  }();
  return names;
}

void drawNineSlice(Gdiplus::Graphics& graphics, Gdiplus::Bitmap& skin, const SkinMargins& m,
                   const Gdiplus::Rect& target) {
  const int sw = static_cast<int>(skin.GetWidth()), sh = static_cast<int>(skin.GetHeight());
  // Columns and rows of the source and of the target: start of each band and its size.
  const int sourceX[] = {0, m.left, sw - m.right}, sourceW[] = {m.left, sw - m.left - m.right, m.right};
  const int sourceY[] = {0, m.top, sh - m.bottom}, sourceH[] = {m.top, sh - m.top - m.bottom, m.bottom};
  const int targetX[] = {target.X, target.X + m.left, target.X + target.Width - m.right};
  const int targetW[] = {m.left, target.Width - m.left - m.right, m.right};
  const int targetY[] = {target.Y, target.Y + m.top, target.Y + target.Height - m.bottom};
  const int targetH[] = {m.top, target.Height - m.top - m.bottom, m.bottom};

  // Mirroring at the slice's edge keeps the filter from blending in the neighbouring slice or
  // transparent black, which would draw faint lines where slices meet.
  Gdiplus::ImageAttributes attributes;
  attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
  const auto oldMode = graphics.GetPixelOffsetMode();
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (sourceW[column] <= 0 || sourceH[row] <= 0 || targetW[column] <= 0 || targetH[row] <= 0) {
        continue;
      }
      Gdiplus::Rect to(targetX[column], targetY[row], targetW[column], targetH[row]);
      graphics.DrawImage(&skin, to, sourceX[column], sourceY[row], sourceW[column], sourceH[row],
                         Gdiplus::UnitPixel, &attributes);
    }
  }
  graphics.SetPixelOffsetMode(oldMode);
}

Gdiplus::Color toGdiplus(Colour colour) { return Gdiplus::Color(colour.red, colour.green, colour.blue); }

}  // namespace orv::kit
