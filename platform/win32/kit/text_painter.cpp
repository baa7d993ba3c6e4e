#include "text_painter.h"

#include <cmath>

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

// A one-pixel line under the glyphs, just below the baseline, as wide as the text itself.
void drawUnderline(Gdiplus::Graphics& graphics, const std::wstring& text, const Gdiplus::Font& font,
                   const Gdiplus::RectF& layout, Gdiplus::StringFormat& format, const Gdiplus::Brush& brush) {
  const Gdiplus::CharacterRange whole(0, static_cast<INT>(text.size()));
  format.SetMeasurableCharacterRanges(1, &whole);
  Gdiplus::Region region;
  if (graphics.MeasureCharacterRanges(text.c_str(), static_cast<INT>(text.size()), &font, layout, &format, 1,
                                      &region) != Gdiplus::Ok) {
    return;
  }
  Gdiplus::RectF glyphs;
  region.GetBounds(&glyphs, &graphics);
  Gdiplus::FontFamily family;
  font.GetFamily(&family);
  const int style = font.GetStyle();
  const Gdiplus::REAL ascent =
      font.GetSize() * family.GetCellAscent(style) / static_cast<Gdiplus::REAL>(family.GetEmHeight(style));
  const Gdiplus::REAL y = std::floor(glyphs.Y + ascent) + 1;
  graphics.FillRectangle(&brush, Gdiplus::RectF(glyphs.X, y, glyphs.Width, 1));
}

}  // namespace

void drawKitText(Gdiplus::Graphics& graphics, const std::wstring& text, KitFonts& fonts, FontStyle style,
                 Colour colour, const Gdiplus::RectF& box, TextPlacement placement) {
  if (text.empty() || box.Width <= 0) return;
  const Gdiplus::Font& font = fonts.font(style.bold);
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
  const Gdiplus::GraphicsState state = graphics.Save();
  Gdiplus::RectF layout = box;
  if (needed.Width > box.Width) {
    // A text wider than its box is narrowed to fit, at its full height, rather than losing its
    // ends: the face that a system substitutes may be wider than the one the layout was made
    // for. It then fills the box whatever its placement, and is laid out with room to spare,
    // since a layout exactly as wide as the measure drops the last character on Wine.
    graphics.TranslateTransform(box.X, 0);
    graphics.ScaleTransform(box.Width / needed.Width, 1);
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    layout = Gdiplus::RectF(0, box.Y, 2 * needed.Width, box.Height);
  }
  graphics.DrawString(text.c_str(), length, &font, layout, &format, &brush);
  if (style.underline) drawUnderline(graphics, text, font, layout, format, brush);
  graphics.Restore(state);
}

}  // namespace orv::kit
