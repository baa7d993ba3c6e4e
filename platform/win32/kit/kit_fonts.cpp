#include "kit_fonts.h"

namespace orv::kit {
namespace {

// The face by its Chinese name first, then by its English one (a system that lacks the Chinese
// name may still have the face), then faces every Windows has, so text always shows.
std::unique_ptr<Gdiplus::FontFamily> findFamily() {
  std::unique_ptr<Gdiplus::FontFamily> family;
  for (const std::wstring& name :
       {widen(kKitFontFace), std::wstring(L"SimSun"), std::wstring(L"Tahoma"), std::wstring(L"Arial")}) {
    family = std::make_unique<Gdiplus::FontFamily>(name.c_str());
    if (family->IsAvailable()) break;
  }
  return family;
}

}  // namespace

KitFonts::KitFonts() : family_(findFamily()) {}

const Gdiplus::Font& KitFonts::font(bool bold) {
  std::unique_ptr<Gdiplus::Font>& font = bold ? bold_ : regular_;
  if (!font) {
    font = std::make_unique<Gdiplus::Font>(family_.get(), static_cast<Gdiplus::REAL>(kKitFontPixels),
                                           bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular,
                                           Gdiplus::UnitPixel);
  }
  return *font;
}

}  // namespace orv::kit
