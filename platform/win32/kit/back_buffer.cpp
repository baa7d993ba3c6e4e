#include "back_buffer.h"

namespace orv::kit {

BackBuffer::BackBuffer(HDC reference, int width, int height)
    : width_(width), height_(height), dc_(CreateCompatibleDC(reference)) {
  if (!dc_ || width <= 0 || height <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, as GDI+ lays out its rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap_ || !bits) return;
  selection_ = std::make_unique<SelectedObject>(dc_.get(), bitmap_.get());
  // GDI+ draws straight into the section's memory: the same software path on Windows and Wine.
  surface_ = std::make_unique<Gdiplus::Bitmap>(width, height, width * 4, PixelFormat32bppPARGB,
                                               static_cast<BYTE*>(bits));
  graphics_ = std::make_unique<Gdiplus::Graphics>(surface_.get());
  if (graphics_->GetLastStatus() != Gdiplus::Ok) graphics_.reset();
}

void BackBuffer::flushTo(HDC target, int x, int y) {
  if (!graphics_) return;
  graphics_->Flush(Gdiplus::FlushIntentionSync);
  GdiFlush();
  BitBlt(target, x, y, width_, height_, dc_.get(), 0, 0, SRCCOPY);
}

}  // namespace orv::kit
