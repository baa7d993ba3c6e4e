#pragma once
// What every kit control draws with: the decoded images and the fonts. One lives between GDI+
// start-up and shut-down and is shared by all windows.
#include "image_library.h"
#include "kit_fonts.h"

namespace orv::kit {

struct Kit {
  explicit Kit(HMODULE module) : images(module) {}
  ImageLibrary images;
  KitFonts fonts;
};

}  // namespace orv::kit
