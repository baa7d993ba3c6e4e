/*
 * Names the skin resources for each visual state and stretches skin images around fixed margins.
 * stretchSkin builds, per axis, a table of the source column or row each target one copies, then
 * copies pixel by pixel through both tables; skinStretcher wraps it for ResizedImage.
 */
#include "skin.h"

#include <algorithm>
#include <array>

namespace orv::kit {

const char* buttonSkinImage(VisualState state) {
  switch (state) {
    case VisualState::hot:
      return "SKIN_BUTTON_HOT_PNG";
    case VisualState::pressed:
      return "SKIN_BUTTON_PRESSED_PNG";
    case VisualState::normal:
      break;
  }
  return "SKIN_BUTTON_PNG";
}

const char* titleButtonImage(TitleButton button, bool maximised, VisualState state) {
  using Names = std::array<const char*, 3>;  // normal, hot, pressed
  static constexpr Names close{"TITLE_CLOSE_PNG", "TITLE_CLOSE_HOT_PNG", "TITLE_CLOSE_PRESSED_PNG"};
  static constexpr Names maximise{"TITLE_MAX_PNG", "TITLE_MAX_HOT_PNG", "TITLE_MAX_PRESSED_PNG"};
  static constexpr Names restore{"TITLE_RESTORE_PNG", "TITLE_RESTORE_HOT_PNG",
                                 "TITLE_RESTORE_PRESSED_PNG"};
  const Names& names = button == TitleButton::close ? close : maximised ? restore : maximise;
  // The state's enum value is the index, so each array must keep the order normal, hot, pressed.
  return names[static_cast<size_t>(state)];
}

const std::vector<const char*>& skinImages() {
  // Built on first call: the window skin, then four names per state, thirteen in all.
  static const std::vector<const char*> names = [] {
    std::vector<const char*> all{kWindowSkin};
    for (VisualState state : {VisualState::normal, VisualState::hot, VisualState::pressed}) {
      all.push_back(buttonSkinImage(state));
      all.push_back(titleButtonImage(TitleButton::close, false, state));
      all.push_back(titleButtonImage(TitleButton::maximise, false, state));
      all.push_back(titleButtonImage(TitleButton::maximise, true, state));
    }
    return all;
  }();
  return names;
}

namespace {

// Where target pixel `t` of a side `size` long takes its colour from, along a source side of
// `sourceSize` whose first `head` and last `tail` pixels keep their size.
int sourceIndex(int t, int size, int sourceSize, int head, int tail) {
  if (t < head) return std::min(t, sourceSize - 1);
  // Tail pixels count back from the end: with size 100, sourceSize 20 and tail 4, t = 96 reads 16
  // and t = 99 reads 19.
  if (t >= size - tail) return std::max(0, sourceSize - (size - t));
  // If size is at most head plus tail, every t returns above, so targetMiddle is never zero here.
  const int sourceMiddle = sourceSize - head - tail, targetMiddle = size - head - tail;
  // The source pixel under the target pixel's centre.
  const int offset =
      static_cast<int>(((2LL * (t - head) + 1) * sourceMiddle) / (2LL * targetMiddle));
  return head + std::clamp(offset, 0, sourceMiddle - 1);
}

std::vector<int> sourceIndexes(int size, int sourceSize, int head, int tail) {
  std::vector<int> indexes(static_cast<size_t>(size));
  for (int t = 0; t < size; ++t) indexes[t] = sourceIndex(t, size, sourceSize, head, tail);
  return indexes;
}

}  // namespace

std::unique_ptr<Gdiplus::Bitmap> stretchSkin(Gdiplus::Bitmap& skin, const SkinMargins& m, int width,
                                             int height) {
  const int sourceWidth = static_cast<int>(skin.GetWidth()), sourceHeight = static_cast<int>(skin.GetHeight());
  // Null for an empty target or when the margins leave the source no middle to stretch.
  if (width <= 0 || height <= 0 || sourceWidth <= m.left + m.right || sourceHeight <= m.top + m.bottom) {
    return nullptr;
  }
  const std::vector<int> columns = sourceIndexes(width, sourceWidth, m.left, m.right);
  const std::vector<int> rows = sourceIndexes(height, sourceHeight, m.top, m.bottom);

  auto stretched = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
  Gdiplus::Rect sourceArea(0, 0, sourceWidth, sourceHeight), targetArea(0, 0, width, height);
  Gdiplus::BitmapData source{}, target{};
  // Both bitmaps are locked as 32-bit premultiplied ARGB, so one UINT32 is one pixel whatever the
  // skin's own format.
  if (skin.LockBits(&sourceArea, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &source) != Gdiplus::Ok) {
    return nullptr;
  }
  if (stretched->LockBits(&targetArea, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &target) !=
      Gdiplus::Ok) {
    // The source is unlocked on this failure path as well.
    skin.UnlockBits(&source);
    return nullptr;
  }
  for (int y = 0; y < height; ++y) {
    // rows[y] selects the source row; Stride gives its byte offset.
    const auto* from = reinterpret_cast<const UINT32*>(static_cast<const BYTE*>(source.Scan0) +
                                                       static_cast<ptrdiff_t>(source.Stride) * rows[y]);
    auto* to = reinterpret_cast<UINT32*>(static_cast<BYTE*>(target.Scan0) +
                                         static_cast<ptrdiff_t>(target.Stride) * y);
    for (int x = 0; x < width; ++x) to[x] = from[columns[x]];
  }
  stretched->UnlockBits(&target);
  skin.UnlockBits(&source);
  return stretched;
}

std::function<std::unique_ptr<Gdiplus::Bitmap>(Gdiplus::Bitmap&, int, int)> skinStretcher(SkinMargins margins) {
  return [margins](Gdiplus::Bitmap& skin, int width, int height) { return stretchSkin(skin, margins, width, height); };
}

// Colour has no alpha, so the result is fully opaque.
Gdiplus::Color toGdiplus(Colour colour) { return Gdiplus::Color(colour.red, colour.green, colour.blue); }

}  // namespace orv::kit
