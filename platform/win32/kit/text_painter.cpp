#include "text_painter.h"

#include "skin.h"

namespace orv::kit {
namespace {

Gdiplus::StringAlignment horizontal(TextPlacement placement) {
  switch (placement) {
    case TextPlacement::right:
      return Gdiplus::StringAlignmentFar;
    case TextPlacement::centre:
      return Gdiplus::StringAlignmentCenter;
    case TextPlacement::left:
      break;
  }
  return Gdiplus::StringAlignmentNear;
}

}  // namespace

void drawKitText(Gdiplus::Graphics& graphics, const std::wstring& text, const Gdiplus::Font& font,
                 Colour colour, const Gdiplus::RectF& box, TextPlacement placement) {
  if (text.empty() || box.Width <= 0) return;
  Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoClip);
  format.SetAlignment(horizontal(placement));
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingNone);
  // Grey-scale smoothing looks the same whatever the system's ClearType setting is.
  graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
  Gdiplus::SolidBrush brush(toGdiplus(colour));
  const auto length = static_cast<INT>(text.size());

  Gdiplus::RectF needed;
  graphics.MeasureString(text.c_str(), length, &font, Gdiplus::PointF(0, 0), &format, &needed);
  if (needed.Width <= box.Width) {
    graphics.DrawString(text.c_str(), length, &font, box, &format, &brush);
    return;
  }
  // A text wider than its box is narrowed to fit, at its full height, rather than losing its
  // ends: the face that a system substitutes may be wider than the one the layout was made for.
  // The narrowed text fills the box whatever its placement; it is laid out in a box with room to
  // spare, because a layout exactly as wide as the measure drops the last character on Wine.
  const Gdiplus::REAL scale = box.Width / needed.Width;
  const Gdiplus::GraphicsState state = graphics.Save();
  graphics.TranslateTransform(box.X, 0);
  graphics.ScaleTransform(scale, 1);
  format.SetAlignment(Gdiplus::StringAlignmentNear);
  graphics.DrawString(text.c_str(), length, &font, Gdiplus::RectF(0, box.Y, 2 * needed.Width, box.Height),
                      &format, &brush);
  graphics.Restore(state);
}

}  // namespace orv::kit
