#pragma once
// The kit's one face at its one size, in the styles the window data asks for.
#include <map>
#include <memory>

#include "../../../resources/window_data.h"
#include "gdiplus_api.h"

namespace orv::kit {

class KitFonts {
 public:
  KitFonts();
  const Gdiplus::Font& font(FontStyle style);

 private:
  std::unique_ptr<Gdiplus::FontFamily> family_;
  std::map<int, std::unique_ptr<Gdiplus::Font>> fonts_;  // by GDI+ style bits
};

}  // namespace orv::kit
