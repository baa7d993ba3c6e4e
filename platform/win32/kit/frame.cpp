#include "frame.h"

#include <windowsx.h>

#include <algorithm>

#include "text_painter.h"

namespace orv::kit {
namespace {

constexpr Colour kBodyColour{244, 246, 250};
constexpr int kIconLeft = 8;
constexpr int kTitleGap = 6;

SIZE clientSizeOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// The largest size of the picture that fits the box with its proportions kept, centred in it.
Gdiplus::Rect fitted(Gdiplus::Bitmap& picture, const Gdiplus::Rect& box) {
  const double width = picture.GetWidth(), height = picture.GetHeight();
  if (width <= 0 || height <= 0) return {};
  const double scale = std::min(box.Width / width, box.Height / height);
  const int w = static_cast<int>(width * scale + 0.5), h = static_cast<int>(height * scale + 0.5);
  return {box.X + (box.Width - w) / 2, box.Y + (box.Height - h) / 2, w, h};
}

// Draws a ready-made image one to one.
void drawAsIs(Gdiplus::Graphics& graphics, Gdiplus::Bitmap* image, int x, int y) {
  if (image) {
    graphics.DrawImage(image, Gdiplus::Rect(x, y, static_cast<INT>(image->GetWidth()),
                                            static_cast<INT>(image->GetHeight())));
  }
}

}  // namespace

Frame::Frame(Kit& kit, const FrameSettings& settings, ButtonHandler onPress, ButtonHandler onClick)
    : kit_(kit),
      settings_(settings),
      onPress_(std::move(onPress)),
      onClick_(std::move(onClick)),
      pointer_([this](POINT point) { return buttonAt(point, size_); }),
      skin_(skinStretcher(kWindowSkinMargins)),
      icon_(scaleSmoothly),
      picture_(scaleSmoothly) {}

RECT Frame::buttonRect(int index, SIZE size) const {
  // Right to left from the top right corner, inside the skin's one-pixel border.
  const int right = static_cast<int>(size.cx) - 1 - index * kTitleButtonSize;
  return {right - kTitleButtonSize, 1, right, 1 + kTitleButtonSize};
}

int Frame::buttonAt(POINT point, SIZE size) const {
  for (int i = 0; i < static_cast<int>(settings_.titleButtons.size()); ++i) {
    const RECT r = buttonRect(i, size);
    if (PtInRect(&r, point)) return i;
  }
  return PointerTracker::kNoPart;
}

bool Frame::isCaption(POINT point, SIZE size) const {
  return point.y >= 0 && point.y < kTitleBandHeight && buttonAt(point, size) == PointerTracker::kNoPart;
}

void Frame::paint(Gdiplus::Graphics& graphics, SIZE size, bool maximised, const std::wstring& title) {
  size_ = size;
  const int width = static_cast<int>(size.cx), height = static_cast<int>(size.cy);
  if (Gdiplus::Bitmap* skin = skin_.get(kit_.images.image(kWindowSkin), width, height)) {
    drawAsIs(graphics, skin, 0, 0);
  } else {
    graphics.Clear(toGdiplus(kBodyColour));
  }

  if (Gdiplus::Bitmap* picture = kit_.images.image(settings_.skinPicture)) {
    const Gdiplus::Rect body(kWindowSkinMargins.left, kTitleBandHeight,
                             width - kWindowSkinMargins.left - kWindowSkinMargins.right,
                             height - kTitleBandHeight - kWindowSkinMargins.bottom);
    const Gdiplus::Rect place = fitted(*picture, body);
    drawAsIs(graphics, picture_.get(picture, place.Width, place.Height), place.X, place.Y);
  }

  int titleLeft = kIconLeft;
  if (Gdiplus::Bitmap* icon = icon_.get(kit_.images.image(settings_.icon), kFrameIconSize, kFrameIconSize)) {
    drawAsIs(graphics, icon, kIconLeft, (kTitleBandHeight - kFrameIconSize) / 2);
    titleLeft += kFrameIconSize + kTitleGap;
  }

  const int buttonCount = static_cast<int>(settings_.titleButtons.size());
  for (int i = 0; i < buttonCount; ++i) {
    const char* name = titleButtonImage(settings_.titleButtons[i], maximised, pointer_.stateOf(i));
    const RECT r = buttonRect(i, size);
    drawAsIs(graphics, kit_.images.image(name), r.left, r.top);
  }

  const int titleRight = buttonCount ? buttonRect(buttonCount - 1, size).left - kTitleGap : width - 8;
  const Gdiplus::RectF titleBox(static_cast<Gdiplus::REAL>(titleLeft), 0,
                                static_cast<Gdiplus::REAL>(std::max(0, titleRight - titleLeft)),
                                static_cast<Gdiplus::REAL>(kTitleBandHeight));
  drawKitText(graphics, title, kit_.fonts, {}, kTitleTextColour, titleBox,
              TextPlacement::left);
}

void Frame::redrawTitleBand(HWND host) const {
  // Labels may reach into the title band; they draw the band beneath them, so they repaint too.
  const RECT band{0, 0, static_cast<LONG>(size_.cx), kTitleBandHeight + 1};
  RedrawWindow(host, &band, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Frame::hostResized(HWND host) {
  size_ = clientSizeOf(host);
  POINT point{};
  GetCursorPos(&point);
  ScreenToClient(host, &point);
  pointer_.pointerMoved(host, point);
}

bool Frame::handleMouse(HWND host, UINT message, LPARAM lParam) {
  size_ = clientSizeOf(host);
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_MOUSEMOVE:
      if (pointer_.pointerMoved(host, point)) redrawTitleBand(host);
      return false;  // the host may want moves too
    case WM_MOUSELEAVE:
      if (pointer_.pointerLeft()) redrawTitleBand(host);
      return false;
    case WM_CAPTURECHANGED:
      if (pointer_.captureLost()) redrawTitleBand(host);
      return false;
    case WM_LBUTTONDOWN: {
      const int part = pointer_.buttonDown(host, point);
      if (part == PointerTracker::kNoPart) return false;
      redrawTitleBand(host);
      if (onPress_) onPress_(settings_.titleButtons[part]);
      return true;
    }
    case WM_LBUTTONUP: {
      if (pointer_.pressedPart() == PointerTracker::kNoPart) return false;
      const int part = pointer_.buttonUp(host, point);
      redrawTitleBand(host);
      if (part != PointerTracker::kNoPart && onClick_) onClick_(settings_.titleButtons[part]);
      return true;
    }
  }
  return false;
}

}  // namespace orv::kit

