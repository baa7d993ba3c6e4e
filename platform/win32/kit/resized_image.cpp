/*
 * Keeps one resized copy of a source image, made by the supplied maker and redone only when the
 * source pointer or size changes; scaleSmoothly is one such maker.
 */
#include "resized_image.h"

namespace orv::kit {

Gdiplus::Bitmap* ResizedImage::get(Gdiplus::Bitmap* source, int width, int height) {
  // An empty size or no source returns null and leaves the cache as it was.
  if (!source || width <= 0 || height <= 0) return nullptr;
  if (source != source_ || width != width_ || height != height_) {
    source_ = source;
    width_ = width;
    height_ = height;
    // A null result is cached too, so a failing make is not retried until the source or size
    // changes.
    resized_ = make_(*source, width, height);
  }
  return resized_.get();
}

std::unique_ptr<Gdiplus::Bitmap> scaleSmoothly(Gdiplus::Bitmap& source, int width, int height) {
  auto scaled = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
  Gdiplus::Graphics graphics(scaled.get());
  graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  // Mirrored at its edges, the image lends the filter its own border pixels rather than
  // transparent black, which would fade the edges.
  Gdiplus::ImageAttributes attributes;
  attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
  const INT sourceWidth = static_cast<INT>(source.GetWidth()), sourceHeight = static_cast<INT>(source.GetHeight());
  // The whole source rectangle fills the target, so the aspect follows width and height.
  if (graphics.DrawImage(&source, Gdiplus::Rect(0, 0, width, height), 0, 0, sourceWidth, sourceHeight,
                         Gdiplus::UnitPixel, &attributes) != Gdiplus::Ok) {
    return nullptr;
  }
  return scaled;
}

}  // namespace orv::kit
