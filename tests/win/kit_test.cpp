// The kit as a user meets it: what its windows draw, how they answer the mouse and the keyboard,
// and which events they raise. Input is sent as the messages the system would send.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/win32/kit/image_decoding.h"
#include "platform/win32/kit/image_library.h"
#include "platform/win32/kit/kit_fonts.h"
#include "platform/win32/kit/skin.h"
#include "platform/win32/kit/text_painter.h"
#include "ui_fixture.h"

namespace orv::test {
namespace {

constexpr uint32_t kBlackText = 0x000000;
constexpr uint32_t kRedText = 0xFF0000;
constexpr uint32_t kBlueText = 0x0000FF;
constexpr uint32_t kVioletText = 0x9000FF;

LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

class KitTest : public UiFixture {
 protected:
  KitTest() {
    loadStartWindow();
    sink.events.clear();
  }
  HWND start() { return window(WindowId::startWindow); }
  HWND startControl(ControlId id) { return control(WindowId::startWindow, id); }
  void send(HWND target, UINT message, LPARAM point, WPARAM keys = 0) {
    SendMessageW(target, message, keys, point);
  }
};

// Reads a bitmap's premultiplied pixels as 0xAARRGGBB.
std::vector<uint32_t> premultipliedPixels(Gdiplus::Bitmap& bitmap) {
  const int width = static_cast<int>(bitmap.GetWidth()), height = static_cast<int>(bitmap.GetHeight());
  Gdiplus::Rect all(0, 0, width, height);
  Gdiplus::BitmapData data{};
  std::vector<uint32_t> pixels;
  if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok) {
    return pixels;
  }
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(data.Scan0) + data.Stride * y);
    pixels.insert(pixels.end(), row, row + width);
  }
  bitmap.UnlockBits(&data);
  return pixels;
}

TEST_F(KitTest, ImagesOfTheExecutableDecodeAtTheirSizes) {
  kit::ImageLibrary images(GetModuleHandleW(nullptr));
  const struct {
    const char* name;
    UINT width, height;
  } cases[] = {
      {"SKIN_WINDOW_PNG", 96, 96},          {"SKIN_BUTTON_PNG", 45, 25},
      {"SKIN_BUTTON_HOT_PNG", 45, 25},      {"SKIN_BUTTON_PRESSED_PNG", 45, 25},
      {"TITLE_CLOSE_PNG", 30, 30},          {"TITLE_CLOSE_HOT_PNG", 30, 30},
      {"TITLE_CLOSE_PRESSED_PNG", 30, 30},  {"TITLE_MAX_PNG", 30, 30},
      {"TITLE_MAX_HOT_PNG", 30, 30},        {"TITLE_MAX_PRESSED_PNG", 30, 30},
      {"TITLE_RESTORE_PNG", 30, 30},        {"TITLE_RESTORE_HOT_PNG", 30, 30},
      {"TITLE_RESTORE_PRESSED_PNG", 30, 30}, {"FRAME_ICON_ICO", 128, 128},
      {"FRAME_ICON_JPG", 48, 48},           {"PICTURE_PNG", 499, 527},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Gdiplus::Bitmap* image = images.image(c.name);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), c.width);
    EXPECT_EQ(image->GetHeight(), c.height);
  }
  EXPECT_EQ(kit::skinImages().size(), 13u);
  EXPECT_FALSE(images.contains("NO_SUCH_IMAGE"));
  EXPECT_EQ(images.image("NO_SUCH_IMAGE"), nullptr);
}

// A 2 x 2 icon of 32 bits: bottom-up rows of BGRA, then the AND mask that such icons ignore.
std::vector<BYTE> twoByTwoIcon() {
  std::vector<BYTE> file = {0, 0, 1, 0, 1, 0,                    // directory: an icon, one image
                            2, 2, 0, 0, 1, 0, 32, 0,             // 2 x 2, 1 plane, 32 bits
                            40 + 16 + 8, 0, 0, 0, 22, 0, 0, 0};  // size, offset
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = 2;
  header.biHeight = 4;  // colour rows and mask rows
  header.biPlanes = 1;
  header.biBitCount = 32;
  const auto* raw = reinterpret_cast<const BYTE*>(&header);
  file.insert(file.end(), raw, raw + sizeof(header));
  const BYTE pixels[] = {255, 255, 255, 0,   255, 0, 0, 255,     // bottom: clear white, blue
                         0,   0,   255, 255, 0,   255, 0, 128};  // top: red, half green
  file.insert(file.end(), std::begin(pixels), std::end(pixels));
  file.insert(file.end(), 8, 0);
  return file;
}

TEST_F(KitTest, IconKeepsItsAlphaAndItsTopRowComesFirst) {
  std::unique_ptr<Gdiplus::Bitmap> icon = kit::decodeImage(twoByTwoIcon());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(premultipliedPixels(*icon),
            (std::vector<uint32_t>{0xFFFF0000, 0x80008000, 0x00000000, 0xFF0000FF}));
}

TEST_F(KitTest, BytesThatAreNoImageDecodeToNothing) {
  std::vector<BYTE> pointsPastTheEnd = twoByTwoIcon();
  pointsPastTheEnd[18] = 0xF0;  // the image's offset
  std::vector<BYTE> truncated = twoByTwoIcon();
  truncated.resize(40);
  const std::vector<BYTE> cases[] = {{}, {'n', 'o', 'p', 'e'}, pointsPastTheEnd, truncated};
  for (const auto& bytes : cases) EXPECT_EQ(kit::decodeImage(bytes), nullptr) << bytes.size() << " bytes";
}

// Each source pixel of a 6 x 6 skin carries its own coordinates in its colour.
TEST_F(KitTest, StretchedSkinKeepsCornersAndRepeatsEdgesAndCentre) {
  Gdiplus::Bitmap skin(6, 6, PixelFormat32bppARGB);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) skin.SetPixel(x, y, Gdiplus::Color(255, static_cast<BYTE>(x), static_cast<BYTE>(y), 0));
  }
  const kit::SkinMargins margins{2, 1, 1, 2};  // left, top, right, bottom
  const int width = 11, height = 9;
  std::unique_ptr<Gdiplus::Bitmap> stretched = kit::stretchSkin(skin, margins, width, height);
  ASSERT_NE(stretched, nullptr);
  const std::vector<uint32_t> pixels = premultipliedPixels(*stretched);

  // Along one side: the margins map one to one, the middle covers every middle pixel in order.
  const auto checkSide = [](const std::vector<int>& sources, int head, int tail, int sourceSize) {
    const int size = static_cast<int>(sources.size());
    for (int t = 0; t < head; ++t) EXPECT_EQ(sources[t], t);
    for (int t = 0; t < tail; ++t) EXPECT_EQ(sources[size - 1 - t], sourceSize - 1 - t);
    const std::set<int> middle(sources.begin() + head, sources.end() - tail);
    EXPECT_EQ(static_cast<int>(middle.size()), sourceSize - head - tail);
    EXPECT_EQ(*middle.begin(), head);
    EXPECT_TRUE(std::is_sorted(sources.begin(), sources.end()));
  };
  std::vector<int> columns, rows;
  for (int x = 0; x < width; ++x) columns.push_back((pixels[x] >> 16) & 0xFF);
  for (int y = 0; y < height; ++y) rows.push_back((pixels[static_cast<size_t>(y) * width] >> 8) & 0xFF);
  checkSide(columns, margins.left, margins.right, 6);
  checkSide(rows, margins.top, margins.bottom, 6);
  // Every pixel takes its column's and its row's source: the slices never mix.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      EXPECT_EQ(pixels[static_cast<size_t>(y) * width + x],
                0xFF000000u | (static_cast<uint32_t>(columns[x]) << 16) | (static_cast<uint32_t>(rows[y]) << 8));
    }
  }

  Gdiplus::Bitmap tooSmall(3, 3, PixelFormat32bppARGB);
  EXPECT_EQ(kit::stretchSkin(tooSmall, margins, width, height), nullptr);
}

TEST_F(KitTest, NineSliceSkinLeavesNoSeamsAcrossTheTitleBand) {
  runtime.setFrameVisible(WindowId::startWindow, ControlId::窗口EX2, true);
  for (HWND frame : {start(), startControl(ControlId::窗口EX2)}) {
    const Picture picture = render(frame);
    ASSERT_GT(picture.width, 0);
    // The band is a vertical gradient, so every row is one colour between the border and the
    // title-bar buttons, apart from where the icon and the title sit.
    for (int y : {3, 29}) {
      const uint32_t first = picture.at(2, y);
      for (int x = 2; x < picture.width - 2 * kit::kTitleButtonSize; ++x) {
        ASSERT_EQ(picture.at(x, y), first) << "row " << y << " column " << x << " of a "
                                          << picture.width << " wide frame";
      }
    }
  }
}

// Narrowed, the text fills its box from edge to edge whatever its placement; cut, it would
// stop short of one edge (the last character dropped) or run past it.
TEST_F(KitTest, TextWiderThanItsBoxIsNarrowedToFitRatherThanCut) {
  kit::KitFonts fonts;
  const std::wstring text = widen("Morvessa时间：");
  constexpr int kBox = 60, kCanvas = 100;
  for (TextPlacement placement : {TextPlacement::left, TextPlacement::centre, TextPlacement::right}) {
    Gdiplus::Bitmap canvas(kCanvas, 24, PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&canvas);
    graphics.Clear(Gdiplus::Color(255, 255, 255, 255));
    kit::drawKitText(graphics, text, fonts, {}, kBlack, Gdiplus::RectF(0, 0, kBox, 24), placement);

    int leftmost = kCanvas, rightmost = -1;
    for (int x = 0; x < kCanvas; ++x) {
      for (int y = 0; y < 24; ++y) {
        Gdiplus::Color pixel;
        canvas.GetPixel(x, y, &pixel);
        if (pixel.GetR() < 128) {
          leftmost = std::min(leftmost, x);
          rightmost = std::max(rightmost, x);
        }
      }
    }
    EXPECT_LE(leftmost, 5) << "placement " << static_cast<int>(placement);
    EXPECT_GE(rightmost, kBox - 6) << "placement " << static_cast<int>(placement);
    EXPECT_LT(rightmost, kBox) << "placement " << static_cast<int>(placement);
  }
}

TEST_F(KitTest, LabelsDrawInTheirColourOverTheSkin) {
  const struct {
    ControlId label;
    uint32_t colour;
  } cases[] = {
      {ControlId::标签EX1, kBlackText}, {ControlId::标签EX3, kRedText},  {ControlId::标签EX6, kVioletText},
      {ControlId::标签EX7, kRedText},   {ControlId::标签EX11, kRedText}, {ControlId::标签EX10, kBlackText},
  };
  for (const auto& c : cases) {
    const HWND label = startControl(c.label);
    const Picture picture = render(label);
    EXPECT_GT(picture.count(c.colour), 3) << "label " << static_cast<int>(c.label);
    // Transparent: where there is no text the label shows its parent's skin, pixel for pixel.
    POINT corner{0, 0};
    MapWindowPoints(label, GetParent(label), &corner, 1);
    EXPECT_EQ(picture.at(0, 0), render(GetParent(label)).at(corner.x, corner.y))
        << "label " << static_cast<int>(c.label);
  }
}

// Glyphs at this size break every row of ink within a character or two; an underline does not.
int longestRunOf(const Picture& picture, uint32_t colour) {
  int longest = 0;
  for (int y = 0; y < picture.height; ++y) {
    int run = 0;
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t pixel = picture.at(x, y);
      const bool ink = std::abs(static_cast<int>(pixel >> 16) - static_cast<int>(colour >> 16)) < 60 &&
                       std::abs(static_cast<int>((pixel >> 8) & 0xFF) - static_cast<int>((colour >> 8) & 0xFF)) < 60 &&
                       std::abs(static_cast<int>(pixel & 0xFF) - static_cast<int>(colour & 0xFF)) < 60;
      run = ink ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

TEST_F(KitTest, OnlyTheUnderlinedLabelIsUnderlined) {
  EXPECT_GE(longestRunOf(render(startControl(ControlId::标签EX11)), kRedText), 36);
  EXPECT_LT(longestRunOf(render(startControl(ControlId::标签EX3)), kRedText), 20);
  EXPECT_LT(longestRunOf(render(startControl(ControlId::标签EX7)), kRedText), 20);
}

TEST_F(KitTest, PressableLabelsTurnBlueUnderThePointerAndRedWhenPressed) {
  struct Step {
    UINT message;
    uint32_t shows, hides;
  };
  const Step feedback[] = {
      {WM_MOUSEMOVE, kBlueText, kRedText},
      {WM_MOUSELEAVE, kRedText, kBlueText},
      {WM_MOUSEMOVE, kBlueText, kRedText},
      {WM_LBUTTONDOWN, kRedText, kBlueText},
      {WM_LBUTTONUP, kBlueText, kRedText},
  };
  for (ControlId id : {ControlId::标签EX3, ControlId::标签EX11}) {
    const HWND label = startControl(id);
    for (const Step& step : feedback) {
      send(label, step.message, at(10, 8));
      const Picture picture = render(label);
      EXPECT_GT(picture.count(step.shows), 3) << "label " << static_cast<int>(id) << " message " << step.message;
      EXPECT_EQ(picture.count(step.hides, 20), 0) << "label " << static_cast<int>(id) << " message " << step.message;
    }
  }
  // A label without feedback keeps its colour under the pointer.
  const HWND plain = startControl(ControlId::标签EX1);
  send(plain, WM_MOUSEMOVE, at(10, 8));
  EXPECT_EQ(render(plain).count(kBlueText, 20), 0);
}

TEST_F(KitTest, LabelPressRaisesItsEventWithThePointerPosition) {
  send(startControl(ControlId::标签EX3), WM_LBUTTONDOWN, at(5, 7), MK_LBUTTON);
  send(startControl(ControlId::标签EX3), WM_LBUTTONUP, at(5, 7));
  send(startControl(ControlId::标签EX11), WM_LBUTTONDOWN, at(40, 3), MK_LBUTTON);
  send(startControl(ControlId::标签EX11), WM_LBUTTONUP, at(40, 3));
  send(startControl(ControlId::标签EX1), WM_LBUTTONDOWN, at(1, 1), MK_LBUTTON);
  ASSERT_EQ(sink.events.size(), 2u) << "only bound labels raise a press";
  EXPECT_EQ(sink.events[0].handler, EventHandler::onTipPressed);
  EXPECT_EQ(sink.events[0].value1, 5);
  EXPECT_EQ(sink.events[0].value2, 7);
  EXPECT_EQ(sink.events[1].handler, EventHandler::onCreateShortcutPressed);
  EXPECT_EQ(sink.events[1].value1, 40);
  EXPECT_EQ(sink.events[1].value2, 3);
  // What nothing reacts to lets the mouse through to the window beneath.
  EXPECT_EQ(SendMessageW(startControl(ControlId::标签EX1), WM_NCHITTEST, 0, 0), HTTRANSPARENT);
  EXPECT_EQ(SendMessageW(startControl(ControlId::标签EX3), WM_NCHITTEST, 0, 0), HTCLIENT);
}

TEST_F(KitTest, ButtonClicksOnlyWhenReleasedOverItselfAfterGoingDownOnIt) {
  struct Input {
    UINT message;
    int x, y;
  };
  const struct {
    const char* name;
    std::vector<Input> inputs;
    size_t clicks;
  } cases[] = {
      {"down and up inside", {{WM_LBUTTONDOWN, 10, 10}, {WM_LBUTTONUP, 12, 11}}, 1},
      {"released outside", {{WM_LBUTTONDOWN, 10, 10}, {WM_LBUTTONUP, 90, 10}}, 0},
      {"released above", {{WM_LBUTTONDOWN, 10, 10}, {WM_LBUTTONUP, 10, -3}}, 0},
      {"out and back in",
       {{WM_LBUTTONDOWN, 10, 10}, {WM_MOUSEMOVE, 120, 50}, {WM_MOUSEMOVE, 20, 20}, {WM_LBUTTONUP, 20, 20}},
       1},
      {"up without down", {{WM_LBUTTONUP, 10, 10}}, 0},
      {"two clicks", {{WM_LBUTTONDOWN, 1, 1}, {WM_LBUTTONUP, 1, 1}, {WM_LBUTTONDOWN, 79, 31}, {WM_LBUTTONUP, 79, 31}}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sink.events.clear();
    const HWND button = startControl(ControlId::按钮EX2);
    for (const Input& input : c.inputs) {
      send(button, input.message, at(input.x, input.y), input.message == WM_LBUTTONDOWN ? MK_LBUTTON : 0);
    }
    EXPECT_EQ(sink.events.size(), c.clicks);
    for (const RecordedEvent& event : sink.events) EXPECT_EQ(event.handler, EventHandler::onQueryClicked);
    EXPECT_NE(GetCapture(), button) << "the mouse is given back";
  }
}

TEST_F(KitTest, FocusedButtonClicksWithSpaceOrEnterAndTabMovesOn) {
  runtime.setWindowVisible(WindowId::startWindow, true);
  const HWND query = startControl(ControlId::按钮EX2);
  SetFocus(query);
  ASSERT_EQ(GetFocus(), query);
  SendMessageW(query, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_TRUE(sink.events.empty()) << "Space clicks when it is let go";
  SendMessageW(query, WM_KEYUP, VK_SPACE, 0);
  SendMessageW(query, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(sink.handlers(), (std::vector{EventHandler::onQueryClicked, EventHandler::onQueryClicked}));

  std::vector<HWND> visited;
  for (int i = 0; i < 3; ++i) {
    SendMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    visited.push_back(GetFocus());
  }
  EXPECT_EQ(visited, (std::vector<HWND>{startControl(ControlId::按钮EX1), startControl(ControlId::按钮EX3), query}));
}

TEST_F(KitTest, PanelTitleButtonRaisesItsPressAtOnceAndOnlyHidesThePanelOnAClick) {
  runtime.setWindowVisible(WindowId::startWindow, true);
  const HWND panel = startControl(ControlId::窗口EX2);
  const LPARAM overClose = at(269 - 1 - kit::kTitleButtonSize / 2, kit::kTitleButtonSize / 2);
  for (bool releasedOverButton : {false, true}) {
    SCOPED_TRACE(releasedOverButton ? "released over the button" : "released elsewhere");
    runtime.setFrameVisible(WindowId::startWindow, ControlId::窗口EX2, true);
    sink.events.clear();
    bool shownDuringPress = false;
    sink.during = [&](EventHandler) { shownDuringPress = IsWindowVisible(panel); };

    send(panel, WM_LBUTTONDOWN, overClose, MK_LBUTTON);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].handler, EventHandler::onHelpPanelButton);
    EXPECT_EQ(sink.events[0].value1, static_cast<int>(TitleButton::close));
    EXPECT_TRUE(shownDuringPress) << "the press comes before the kit's own action";

    send(panel, WM_LBUTTONUP, releasedOverButton ? overClose : at(100, 80));
    EXPECT_EQ(IsWindowVisible(panel) == FALSE, releasedOverButton);
    EXPECT_TRUE(IsWindow(panel)) << "the panel is kept, so it can be shown again";
    EXPECT_EQ(sink.events.size(), 1u);
  }
  runtime.setFrameVisible(WindowId::startWindow, ControlId::窗口EX2, true);
  EXPECT_TRUE(IsWindowVisible(panel));
}

TEST_F(KitTest, StartWindowIsDraggedByItsTitleBandOutsideTheCloseButton) {
  RECT rect{};
  GetWindowRect(start(), &rect);
  const struct {
    int x, y;
    LRESULT answer;
  } cases[] = {
      {40, 10, HTCAPTION}, {150, 2, HTCAPTION}, {262, 20, HTCAPTION}, {265, 16, HTCLIENT},
      {293, 2, HTCLIENT},  {279, 31, HTCAPTION}, {150, 32, HTCLIENT}, {150, 100, HTCLIENT},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SendMessageW(start(), WM_NCHITTEST, 0, at(rect.left + c.x, rect.top + c.y)), c.answer)
        << c.x << ", " << c.y;
  }
}

TEST_F(KitTest, CloseButtonClosesTheStartWindow) {
  const LPARAM overClose = at(295 - 1 - kit::kTitleButtonSize / 2, 16);
  send(start(), WM_LBUTTONDOWN, overClose, MK_LBUTTON);
  send(start(), WM_LBUTTONUP, at(40, 16));
  runtime.processEvents();
  EXPECT_TRUE(runtime.isWindowLoaded(WindowId::startWindow)) << "released away from the button";

  send(start(), WM_LBUTTONDOWN, overClose, MK_LBUTTON);
  send(start(), WM_LBUTTONUP, overClose);
  runtime.processEvents();
  EXPECT_FALSE(runtime.isWindowLoaded(WindowId::startWindow));
}

TEST_F(KitTest, MaximiseButtonSwitchesThePictureWindowBetweenMaximisedAndNormal) {
  ASSERT_TRUE(runtime.loadWindow(WindowId::pictureWindow, WindowId::startWindow, false));
  const HWND picture = window(WindowId::pictureWindow);
  const auto clickMaximise = [&] {
    RECT client{};
    GetClientRect(picture, &client);
    const LPARAM overMaximise = at(client.right - 1 - kit::kTitleButtonSize - kit::kTitleButtonSize / 2, 16);
    send(picture, WM_LBUTTONDOWN, overMaximise, MK_LBUTTON);
    send(picture, WM_LBUTTONUP, overMaximise);
    runtime.processEvents();
  };
  clickMaximise();
  EXPECT_TRUE(IsZoomed(picture));
  clickMaximise();
  EXPECT_FALSE(IsZoomed(picture));
  RECT rect{};
  GetWindowRect(picture, &rect);
  EXPECT_EQ(rect.right - rect.left, 314);
  EXPECT_EQ(rect.bottom - rect.top, 357);
  EXPECT_TRUE(runtime.isWindowLoaded(WindowId::pictureWindow));
}

TEST_F(KitTest, PictureWindowShowsItsPictureInsideTheFrame) {
  ASSERT_TRUE(runtime.loadWindow(WindowId::pictureWindow, WindowId::startWindow, false));
  const Picture picture = render(window(WindowId::pictureWindow));
  // Fitted with its proportions kept, the picture is about 298 x 315 below the title band; down
  // the middle, the skin's own colour shows only above and below it.
  const uint32_t body = picture.at(picture.width / 2, picture.height - 4);
  int pictureRows = 0;
  for (int y = kit::kTitleBandHeight; y < picture.height - 8; ++y) {
    pictureRows += picture.at(picture.width / 2, y) != body;
  }
  EXPECT_GT(pictureRows, 300);
}

}  // namespace
}  // namespace orv::test
