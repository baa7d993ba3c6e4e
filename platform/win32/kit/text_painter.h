#pragma once
// Kit text: one line in the kit font, placed in its box by the label's placement setting,
// vertically centred, underlined when its style says so.
#include <string>

#include "../../../resources/window_data.h"
#include "gdiplus_api.h"
#include "kit_fonts.h"

namespace orv::kit {

void drawKitText(Gdiplus::Graphics& graphics, const std::wstring& text, KitFonts& fonts,
                 FontStyle style, Colour colour, const Gdiplus::RectF& box, TextPlacement placement);

}  // namespace orv::kit
