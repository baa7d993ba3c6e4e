#include "image_decoding.h"

#include <objbase.h>

#include <cstring>

namespace orv::kit {
namespace {

struct StreamRelease {
  void operator()(IStream* stream) const { stream->Release(); }
};

std::unique_ptr<Gdiplus::Bitmap> copyAsPremultiplied(Gdiplus::Bitmap& source) {
  const int width = static_cast<int>(source.GetWidth());
  const int height = static_cast<int>(source.GetHeight());
  if (width <= 0 || height <= 0) return nullptr;
  auto copy = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
  Gdiplus::Graphics graphics(copy.get());
  graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
  if (graphics.DrawImage(&source, 0, 0, width, height) != Gdiplus::Ok) return nullptr;
  return copy;
}

// A stream over a copy of the bytes, positioned at their start; its memory goes with it.
std::unique_ptr<IStream, StreamRelease> memoryStream(std::span<const BYTE> bytes) {
  IStream* raw = nullptr;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &raw))) return nullptr;
  std::unique_ptr<IStream, StreamRelease> stream(raw);
  ULONG written = 0;
  if (FAILED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) ||
      written != bytes.size() || FAILED(stream->Seek({}, STREAM_SEEK_SET, nullptr))) {
    return nullptr;
  }
  return stream;
}

// GDI+ keeps reading from the stream for the life of a bitmap made from it, so the image is
// copied out before the stream goes.
std::unique_ptr<Gdiplus::Bitmap> decodeWithGdiplus(std::span<const BYTE> bytes) {
  auto stream = memoryStream(bytes);
  if (!stream) return nullptr;
  std::unique_ptr<Gdiplus::Bitmap> decoded(Gdiplus::Bitmap::FromStream(stream.get()));
  if (!decoded || decoded->GetLastStatus() != Gdiplus::Ok) return nullptr;
  return copyAsPremultiplied(*decoded);
}

#pragma pack(push, 1)
struct IconDirectory {
  WORD reserved, type, count;
};
struct IconDirectoryEntry {
  BYTE width, height, colourCount, reserved;
  WORD planes, bitCount;
  DWORD bytesInResource, imageOffset;
};
#pragma pack(pop)

// A 32-bit icon image is a bottom-up BGRA bitmap of twice its height (the colour rows, then an
// AND mask that 32-bit images do not need). GDI+'s own icon decoder drops the alpha channel on
// some systems, so these pixels are copied by hand.
std::unique_ptr<Gdiplus::Bitmap> decodeIconBitmap32(std::span<const BYTE> image) {
  BITMAPINFOHEADER header;
  if (image.size() < sizeof(header)) return nullptr;
  std::memcpy(&header, image.data(), sizeof(header));
  const int width = header.biWidth;
  const int height = header.biHeight / 2;
  if (header.biSize < sizeof(header) || header.biSize > image.size() || header.biBitCount != 32 || header.biCompression != BI_RGB || width <= 0 || height <= 0 ||
      width > 1024 || height > 1024) {
    return nullptr;
  }
  const size_t stride = static_cast<size_t>(width) * 4;
  if (image.size() < header.biSize + stride * height) return nullptr;
  const BYTE* rows = image.data() + header.biSize;

  auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
  Gdiplus::Rect all(0, 0, width, height);
  Gdiplus::BitmapData data{};
  if (bitmap->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &data) !=
      Gdiplus::Ok) {
    return nullptr;
  }
  for (int y = 0; y < height; ++y) {
    const BYTE* source = rows + stride * (height - 1 - y);
    BYTE* target = static_cast<BYTE*>(data.Scan0) + static_cast<ptrdiff_t>(data.Stride) * y;
    for (int x = 0; x < width; ++x, source += 4, target += 4) {
      const unsigned alpha = source[3];
      for (int c = 0; c < 3; ++c) target[c] = static_cast<BYTE>((source[c] * alpha + 127) / 255);
      target[3] = static_cast<BYTE>(alpha);
    }
  }
  bitmap->UnlockBits(&data);
  return bitmap;
}

bool isIconFile(std::span<const BYTE> bytes) {
  IconDirectory directory;
  if (bytes.size() < sizeof(directory)) return false;
  std::memcpy(&directory, bytes.data(), sizeof(directory));
  return directory.reserved == 0 && directory.type == 1 && directory.count > 0;
}

std::unique_ptr<Gdiplus::Bitmap> decodeIconFile(std::span<const BYTE> bytes) {
  IconDirectoryEntry entry;
  if (bytes.size() < sizeof(IconDirectory) + sizeof(entry)) return nullptr;
  std::memcpy(&entry, bytes.data() + sizeof(IconDirectory), sizeof(entry));
  if (entry.imageOffset > bytes.size() || entry.bytesInResource > bytes.size() - entry.imageOffset) {
    return nullptr;
  }
  std::span<const BYTE> image = bytes.subspan(entry.imageOffset, entry.bytesInResource);
  static constexpr BYTE kPngSignature[] = {0x89, 'P', 'N', 'G'};
  if (image.size() >= 4 && std::memcmp(image.data(), kPngSignature, 4) == 0) {
    return decodeWithGdiplus(image);
  }
  if (auto bitmap = decodeIconBitmap32(image)) return bitmap;
  return decodeWithGdiplus(bytes);
}

}  // namespace

std::unique_ptr<Gdiplus::Bitmap> decodeImage(std::span<const BYTE> bytes) {
  if (bytes.empty()) return nullptr;
  return isIconFile(bytes) ? decodeIconFile(bytes) : decodeWithGdiplus(bytes);
}

}  // namespace orv::kit
