#pragma once
// The kit's skins: which images draw which part, and how a skin image stretches to any size.
#include <functional>
#include <memory>

#include "../../../resources/window_data.h"
#include "gdiplus_api.h"

namespace orv::kit {

enum class VisualState { normal, hot, pressed };

// Rows and columns of a skin image that keep their size; the rest stretches.
struct SkinMargins {
  int left, top, right, bottom;
};

// "默认窗口皮肤": the window skin of every frame. Its top margin is the title band.
inline constexpr const char* kWindowSkin = "SKIN_WINDOW_PNG";
inline constexpr SkinMargins kWindowSkinMargins{8, 32, 8, 8};
inline constexpr int kTitleBandHeight = 32;
inline constexpr int kTitleButtonSize = 30;
inline constexpr int kFrameIconSize = 20;
inline constexpr Colour kTitleTextColour{255, 255, 255};

// "默认皮肤按钮": the button skin, one image per state.
inline constexpr SkinMargins kButtonSkinMargins{4, 4, 4, 4};
const char* buttonSkinImage(VisualState state);

// The title-bar button images; a maximised window shows "restore" in place of "maximise".
const char* titleButtonImage(TitleButton button, bool maximised, VisualState state);

// Every skin image the kit may draw, so the runtime can tell at start whether they are there.
const std::vector<const char*>& skinImages();

// `skin` at another size: corners unscaled, edges stretched along their length, the centre
// stretched both ways. Skins are drawn so that stretching repeats pixels (edges are even along
// their length, the centre is flat), so it is done pixel by pixel: exact, and free of the seams
// that scaled drawing leaves where slices meet (Wine's drops the first column of many sizes).
std::unique_ptr<Gdiplus::Bitmap> stretchSkin(Gdiplus::Bitmap& skin, const SkinMargins& margins,
                                             int width, int height);

// stretchSkin as a maker for ResizedImage.
std::function<std::unique_ptr<Gdiplus::Bitmap>(Gdiplus::Bitmap&, int, int)> skinStretcher(SkinMargins margins);

Gdiplus::Color toGdiplus(Colour colour);

}  // namespace orv::kit
