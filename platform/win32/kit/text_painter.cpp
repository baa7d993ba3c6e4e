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
  if (text.empty()) return;
  Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap);
  format.SetAlignment(horizontal(placement));
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingNone);
  // Grey-scale smoothing looks the same whatever the system's ClearType setting is, and over a
  // back buffer that the glyphs cannot see through to the screen.
  graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
  Gdiplus::SolidBrush brush(toGdiplus(colour));
  graphics.DrawString(text.c_str(), static_cast<INT>(text.size()), &font, box, &format, &brush);
}

}  // namespace orv::kit
