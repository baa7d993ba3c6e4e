#pragma once
// Turns the bytes of a PNG, JPEG or ICO file into a bitmap the kit can draw, without touching
// the disk.
#include <memory>
#include <span>

#include "gdiplus_api.h"

namespace orv::kit {

// A premultiplied 32-bit copy of the decoded image, owning its pixels; null when the bytes are
// no image. Of an icon file, the first image is taken, with its alpha channel.
std::unique_ptr<Gdiplus::Bitmap> decodeImage(std::span<const BYTE> bytes);

}  // namespace orv::kit
