#pragma once
// The kit's one face at its one size, regular or bold. Underlines are drawn with the text
// (text_painter.h): not every GDI+ draws a font's own underline.
#include <memory>

#include "../../../resources/window_data.h"
#include "gdiplus_api.h"

namespace orv::kit {

class KitFonts {
 public:
  KitFonts();
  const Gdiplus::Font& font(bool bold);

 private:
  std::unique_ptr<Gdiplus::FontFamily> family_;
  std::unique_ptr<Gdiplus::Font> regular_, bold_;
};

}  // namespace orv::kit
