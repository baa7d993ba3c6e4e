#pragma once
// Paints happen in memory and reach the screen in one copy, so a window never shows a half-drawn
// state and nothing flickers.
#include <memory>

#include "gdi_handles.h"
#include "gdiplus_api.h"

namespace orv::kit {

class BackBuffer {
 public:
  BackBuffer(HDC reference, int width, int height);
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  // Null when the memory could not be had; the caller then paints nothing.
  Gdiplus::Graphics* graphics() { return graphics_.get(); }
  // Ends the drawing and copies the whole buffer to (x, y) of the target.
  void flushTo(HDC target, int x, int y);

 private:
  int width_, height_;
  // In this order, so the graphics and its wrapper go before the section they draw into.
  UniqueMemoryDc dc_;
  UniqueBitmap bitmap_;
  std::unique_ptr<SelectedObject> selection_;
  std::unique_ptr<Gdiplus::Bitmap> surface_;
  std::unique_ptr<Gdiplus::Graphics> graphics_;
};

}  // namespace orv::kit
