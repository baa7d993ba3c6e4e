#pragma once
// An image drawn at another size, made once and kept while its source and the size stay the
// same, so that repainting a window (or a label over it) costs one copy, not a resampling.
#include <functional>
#include <memory>

#include "gdiplus_api.h"

namespace orv::kit {

class ResizedImage {
 public:
  using Maker = std::function<std::unique_ptr<Gdiplus::Bitmap>(Gdiplus::Bitmap& source, int width, int height)>;

  explicit ResizedImage(Maker make) : make_(std::move(make)) {}
  // Null when there is no source or it cannot be made.
  Gdiplus::Bitmap* get(Gdiplus::Bitmap* source, int width, int height);

 private:
  Maker make_;
  Gdiplus::Bitmap* source_ = nullptr;
  int width_ = 0, height_ = 0;
  std::unique_ptr<Gdiplus::Bitmap> resized_;
};

// The whole of `source` resampled smoothly to width x height, its edges as sharp as inside.
std::unique_ptr<Gdiplus::Bitmap> scaleSmoothly(Gdiplus::Bitmap& source, int width, int height);

}  // namespace orv::kit
