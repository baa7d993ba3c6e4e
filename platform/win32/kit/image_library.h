#pragma once
// The images of the window data and of the kit's skins, read from the executable's RCDATA
// resources by name and decoded once, on first use.
#include <map>
#include <memory>
#include <string>

#include "gdiplus_api.h"

namespace orv::kit {

class ImageLibrary {
 public:
  explicit ImageLibrary(HMODULE module) : module_(module) {}
  // Null when the resource is missing or is no image; the caller then draws without it.
  Gdiplus::Bitmap* image(const char* name);
  bool contains(const char* name) const;

 private:
  HMODULE module_;
  std::map<std::string, std::unique_ptr<Gdiplus::Bitmap>> decoded_;
};

}  // namespace orv::kit
