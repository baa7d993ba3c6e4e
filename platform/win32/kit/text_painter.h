#pragma once
// Kit text: one line, clipped to its box, placed by the label's placement setting.
#include <string>

#include "../../../resources/window_data.h"
#include "gdiplus_api.h"

namespace orv::kit {

void drawKitText(Gdiplus::Graphics& graphics, const std::wstring& text, const Gdiplus::Font& font,
                 Colour colour, const Gdiplus::RectF& box, TextPlacement placement);

}  // namespace orv::kit
