// The runtime's windows: loading from the window data, the window operations of the program,
// modal windows and the quit rule. The runner keeps the exe in a network namespace of its own,
// so the datagram control's sockets see loopback only.
#include <gtest/gtest.h>

#include <set>

#include "ui_fixture.h"

namespace orv::test {
namespace {

using RuntimeTest = UiFixture;

std::wstring textOf(HWND window) {
  wchar_t buffer[256] = {};
  GetWindowTextW(window, buffer, 256);
  return buffer;
}

std::wstring classOf(HWND window) {
  wchar_t buffer[64] = {};
  GetClassNameW(window, buffer, 64);
  return buffer;
}

RECT rectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

void expectCentredOnScreen(HWND window, int width, int height) {
  const RECT rect = rectOf(window);
  EXPECT_EQ(rect.right - rect.left, width);
  EXPECT_EQ(rect.bottom - rect.top, height);
  EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
  EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
}

bool quitRequestWaiting(int* code = nullptr) {
  MSG message;
  if (!PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return false;
  if (code) *code = static_cast<int>(message.wParam);
  return true;
}

TEST_F(RuntimeTest, LoadingTheStartWindowRaisesItsCreatedEventOnceWhileItIsHidden) {
  bool existedDuringEvent = false, hiddenDuringEvent = false;
  sink.during = [&](EventHandler) {
    const HWND start = window(WindowId::startWindow);
    existedDuringEvent = start && control(WindowId::startWindow, ControlId::标签EX2) != nullptr;
    hiddenDuringEvent = start && !IsWindowVisible(start);
  };
  loadStartWindow();

  EXPECT_EQ(sink.handlers(), std::vector{EventHandler::onStartWindowCreated});
  EXPECT_TRUE(existedDuringEvent) << "the window and its controls exist when the event runs";
  EXPECT_TRUE(hiddenDuringEvent);
  const HWND start = window(WindowId::startWindow);
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(runtime.isWindowLoaded(WindowId::startWindow));
  EXPECT_FALSE(IsWindowVisible(start)) << "the runtime never shows the start window by itself";
  expectCentredOnScreen(start, 295, 187);
}

TEST_F(RuntimeTest, StartWindowHasNoMinimiseBoxAndIsTitledByItsFrame) {
  loadStartWindow();
  const HWND start = window(WindowId::startWindow);
  const LONG_PTR style = GetWindowLongPtrW(start, GWL_STYLE);
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(style & WS_SYSMENU) << "Alt+F4 and the system menu close it";
  EXPECT_FALSE(style & WS_CAPTION) << "the kit draws its own title bar";
  EXPECT_EQ(textOf(start).rfind(L"Orvendal2.0        ", 0), 0u) << "title: " << narrow(textOf(start));

  ASSERT_TRUE(runtime.loadWindow(WindowId::pictureWindow, WindowId::startWindow, false));
  const LONG_PTR pictureStyle = GetWindowLongPtrW(window(WindowId::pictureWindow), GWL_STYLE);
  EXPECT_TRUE(pictureStyle & WS_MINIMIZEBOX);
  EXPECT_TRUE(pictureStyle & WS_MAXIMIZEBOX);
}

// What a screen reader reads: every label and button is a child window whose text is its
// caption, and the panel's labels are the panel's children.
TEST_F(RuntimeTest, EveryLabelAndButtonIsAChildWindowCarryingItsCaption) {
  loadStartWindow();
  const HWND start = window(WindowId::startWindow);
  const HWND panel = control(WindowId::startWindow, ControlId::窗口EX2);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(GetParent(panel), start);
  EXPECT_EQ(textOf(panel), L"");

  int checked = 0;
  for (const ControlData& data : findWindowData(WindowId::startWindow)->controls) {
    if (data.kind() != ControlKind::label && data.kind() != ControlKind::button) continue;
    SCOPED_TRACE(data.name);
    const HWND child = control(WindowId::startWindow, data.id);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(textOf(child), widen(data.text));
    EXPECT_EQ(classOf(child), data.kind() == ControlKind::label ? L"OrvendalLabel" : L"OrvendalButton");
    EXPECT_EQ(GetParent(child), data.parent ? panel : start);
    const RECT rect = rectOf(child);
    EXPECT_EQ(rect.right - rect.left, data.width);
    EXPECT_EQ(rect.bottom - rect.top, data.height);
    ++checked;
  }
  EXPECT_EQ(checked, 14);
}

TEST_F(RuntimeTest, WrittenCaptionBecomesTheLabelsTextAndIsDrawnAtOnce) {
  loadStartWindow();
  runtime.setWindowVisible(WindowId::startWindow, true);
  UpdateWindow(window(WindowId::startWindow));
  const struct {
    ControlId label;
    Text caption;
  } cases[] = {
      {ControlId::标签EX1, "2024年2月29日23时59分59秒"},
      {ControlId::标签EX2, "1999年12月31日"},
      {ControlId::标签EX6, "误差：-3秒"},
      {ControlId::标签EX6, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    const HWND label = control(WindowId::startWindow, c.label);
    runtime.setCaption(WindowId::startWindow, c.label, c.caption);
    EXPECT_EQ(textOf(label), widen(c.caption));
    EXPECT_FALSE(GetUpdateRect(label, nullptr, FALSE)) << "left waiting for a later paint";
  }
}

TEST_F(RuntimeTest, WritesToWindowsOrControlsThatAreNotThereChangeNothing) {
  runtime.setCaption(WindowId::pictureWindow, ControlId::标签EX1, "x");
  runtime.setFrameVisible(WindowId::pictureWindow, ControlId::窗口EX2, true);
  runtime.setWindowVisible(WindowId::pictureWindow, true);
  runtime.destroyWindow(WindowId::pictureWindow);
  EXPECT_EQ(runtime.windowHandle(WindowId::pictureWindow), 0u);
  loadStartWindow();
  runtime.setCaption(WindowId::startWindow, ControlId::按钮EX1, "x");  // a button: no caption write
  EXPECT_EQ(textOf(control(WindowId::startWindow, ControlId::按钮EX1)), L"校准时间");
}

TEST_F(RuntimeTest, HelpPanelShowsAndHidesWithItsLabelsAboveTheControlsBeneath) {
  loadStartWindow();
  runtime.setWindowVisible(WindowId::startWindow, true);
  const HWND start = window(WindowId::startWindow);
  const HWND panel = control(WindowId::startWindow, ControlId::窗口EX2);
  const HWND timeLabel = control(WindowId::startWindow, ControlId::标签EX1);
  const HWND panelLabel = control(WindowId::startWindow, ControlId::标签EX11);
  RECT timeRect = rectOf(timeLabel);
  POINT overTimeLabel{timeRect.left + 5, timeRect.top + 5};
  ScreenToClient(start, &overTimeLabel);
  const auto topmostAt = [&] { return ChildWindowFromPointEx(start, overTimeLabel, CWP_SKIPINVISIBLE); };

  EXPECT_FALSE(IsWindowVisible(panel)) << "hidden at start";
  EXPECT_EQ(topmostAt(), timeLabel);
  for (bool visible : {true, true, false, false, true}) {
    SCOPED_TRACE(visible ? "show" : "hide");
    runtime.setFrameVisible(WindowId::startWindow, ControlId::窗口EX2, visible);
    EXPECT_EQ(IsWindowVisible(panel) != FALSE, visible);
    EXPECT_EQ(IsWindowVisible(panelLabel) != FALSE, visible);
    EXPECT_EQ(topmostAt(), visible ? panel : timeLabel);
  }
}

TEST_F(RuntimeTest, ModalWindowDisablesTheOthersUntilItClosesThenGivesTheirStateBack) {
  for (bool enabledBefore : {true, false}) {
    SCOPED_TRACE(enabledBefore ? "start window enabled before" : "start window disabled before");
    loadStartWindow();
    const HWND start = window(WindowId::startWindow);
    EnableWindow(start, enabledBefore);

    bool startEnabledInside = true, pictureShownInside = false, pictureTopLevel = false;
    HWND pictureOwner = nullptr;
    afterDelay(50, [&] {
      const HWND picture = window(WindowId::pictureWindow);
      startEnabledInside = IsWindowEnabled(start);
      pictureShownInside = picture && IsWindowVisible(picture);
      pictureTopLevel = picture && !(GetWindowLongPtrW(picture, GWL_STYLE) & WS_CHILD);
      pictureOwner = GetWindow(picture, GW_OWNER);
      expectCentredOnScreen(picture, 314, 357);
      runtime.destroyWindow(WindowId::pictureWindow);
    });
    EXPECT_TRUE(runtime.loadWindow(WindowId::pictureWindow, WindowId::startWindow, true));

    EXPECT_FALSE(startEnabledInside);
    EXPECT_TRUE(pictureShownInside);
    EXPECT_TRUE(pictureTopLevel);
    EXPECT_EQ(pictureOwner, start) << "kept above the start window";
    EXPECT_FALSE(runtime.isWindowLoaded(WindowId::pictureWindow)) << "returns once it is closed";
    EXPECT_EQ(IsWindowEnabled(start) != FALSE, enabledBefore);
    EXPECT_FALSE(quitRequestWaiting()) << "the start window is still there";
    runtime.releaseResources();
    runtime.initialiseRuntime();
  }
}

// The system activates the next window when a window is destroyed; only an enabled owner can
// take it, so the states must be back before the destruction begins.
HWND gStartWindow = nullptr, gPictureWindow = nullptr;
int gStartEnabledAtDestroy = -1;
LRESULT CALLBACK watchDestroy(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && message->message == WM_DESTROY && message->hwnd == gPictureWindow) {
    gStartEnabledAtDestroy = IsWindowEnabled(gStartWindow) ? 1 : 0;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(RuntimeTest, ModalWindowGivesTheStatesBackBeforeItIsDestroyed) {
  loadStartWindow();
  gStartWindow = window(WindowId::startWindow);
  gStartEnabledAtDestroy = -1;
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, watchDestroy, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  afterDelay(50, [&] {
    gPictureWindow = window(WindowId::pictureWindow);
    runtime.destroyWindow(WindowId::pictureWindow);
  });
  runtime.loadWindow(WindowId::pictureWindow, WindowId::startWindow, true);
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(gStartEnabledAtDestroy, 1);
}

TEST_F(RuntimeTest, QuitRequestEndsAModalLoopAndStaysForTheOuterOne) {
  loadStartWindow();
  afterDelay(50, [] { PostQuitMessage(5); });
  EXPECT_TRUE(runtime.loadWindow(WindowId::pictureWindow, WindowId::startWindow, true));
  EXPECT_TRUE(IsWindowEnabled(window(WindowId::startWindow)));
  int code = 0;
  EXPECT_TRUE(quitRequestWaiting(&code));
  EXPECT_EQ(code, 5);
}

TEST_F(RuntimeTest, EveryOpeningOfThePictureWindowIsAFreshOne) {
  loadStartWindow();
  for (int opening = 0; opening < 3; ++opening) {
    afterDelay(30, [&] { runtime.destroyWindow(WindowId::pictureWindow); });
    EXPECT_TRUE(runtime.loadWindow(WindowId::pictureWindow, WindowId::startWindow, true));
    EXPECT_FALSE(runtime.isWindowLoaded(WindowId::pictureWindow));
  }
  EXPECT_TRUE(runtime.isWindowLoaded(WindowId::startWindow));
}

TEST_F(RuntimeTest, NonModalLoadShowsAStoredVisibleWindowAndReturnsAtOnce) {
  loadStartWindow();
  EXPECT_TRUE(runtime.loadWindow(WindowId::pictureWindow, WindowId::startWindow, false));
  EXPECT_TRUE(IsWindowVisible(window(WindowId::pictureWindow)));
  EXPECT_TRUE(IsWindowEnabled(window(WindowId::startWindow)));
  EXPECT_FALSE(runtime.loadWindow(WindowId::pictureWindow, WindowId::startWindow, false))
      << "a window that is loaded is not loaded twice";
  EXPECT_FALSE(runtime.loadWindow(static_cast<WindowId>(99), WindowId::startWindow, false));
}

TEST_F(RuntimeTest, DestroyingPostsTheCloseAndReturnsAtOnce) {
  loadStartWindow();
  runtime.destroyWindow(WindowId::startWindow);
  EXPECT_TRUE(runtime.isWindowLoaded(WindowId::startWindow));
  runtime.processEvents();
  EXPECT_FALSE(runtime.isWindowLoaded(WindowId::startWindow));
  EXPECT_FALSE(quitRequestWaiting()) << "no quit before the message loop has started";
}

TEST_F(RuntimeTest, MessageLoopReturnsAtOnceWithoutWindows) {
  runtime.runMessageLoop();
  EXPECT_FALSE(quitRequestWaiting());
}

TEST_F(RuntimeTest, LastWindowGoneEndsTheLoopButThePictureWindowAloneDoesNot) {
  loadStartWindow();
  runtime.loadWindow(WindowId::pictureWindow, WindowId::startWindow, false);
  bool startStayedAfterPictureClosed = false, timedOut = false;
  afterDelay(30, [&] { runtime.destroyWindow(WindowId::pictureWindow); });
  afterDelay(300, [&] {
    startStayedAfterPictureClosed = runtime.isWindowLoaded(WindowId::startWindow) &&
                                    !runtime.isWindowLoaded(WindowId::pictureWindow);
    runtime.destroyWindow(WindowId::startWindow);
  });
  afterDelay(5000, [&] {
    timedOut = true;
    PostQuitMessage(1);
  });
  runtime.runMessageLoop();
  EXPECT_TRUE(startStayedAfterPictureClosed);
  EXPECT_FALSE(timedOut) << "the loop went on after the last window had gone";
  EXPECT_FALSE(runtime.isWindowLoaded(WindowId::startWindow));
}

TEST_F(RuntimeTest, ProcessingEventsDispatchesWhatWaitsAndLeavesTheQuitRequest) {
  loadStartWindow();
  runtime.destroyWindow(WindowId::startWindow);
  PostQuitMessage(7);
  runtime.processEvents();
  EXPECT_FALSE(runtime.isWindowLoaded(WindowId::startWindow));
  int code = 0;
  EXPECT_TRUE(quitRequestWaiting(&code));
  EXPECT_EQ(code, 7);
}

class Sender {
 public:
  Sender() {
    WSADATA data;
    WSAStartup(MAKEWORD(1, 1), &data);
    socket_ = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  }
  ~Sender() {
    closesocket(socket_);
    WSACleanup();
  }
  void sendTo(int port, const std::string& bytes) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<u_short>(port));
    to.sin_addr.s_addr = inet_addr("127.0.0.1");
    sendto(socket_, bytes.data(), static_cast<int>(bytes.size()), 0,
           reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }

 private:
  SOCKET socket_;
};

TEST_F(RuntimeTest, StartWindowHoldsItsDatagramControlWhoseArrivalsAreTimeReplies) {
  loadStartWindow();
  DatagramControl& datagram = runtime.datagram(WindowId::startWindow, ControlId::数据报1);
  EXPECT_EQ(datagram.localPort(), 123);
  datagram.setLocalPort(2848);

  Sender sender;
  sender.sendTo(2848, "reply");
  bool arrived = false;
  for (int i = 0; i < 100 && !arrived; ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    runtime.processEvents();
    arrived = !sink.events.empty() && sink.events.back().handler == EventHandler::onTimeReply;
  }
  ASSERT_TRUE(arrived);
  EXPECT_EQ(sink.events.back().datagram, (ByteArray{'r', 'e', 'p', 'l', 'y'}));

  DatagramControl& missing = runtime.datagram(WindowId::startWindow, ControlId::标签EX1);
  EXPECT_EQ(missing.localPort(), 0);
  EXPECT_FALSE(missing.sendDatagram("127.0.0.1", 2848, {1}));
}

void countCall(void* calls) { ++*static_cast<int*>(calls); }
std::vector<int> gOrder;
void first(void*) { gOrder.push_back(1); }
void second(void*) { gOrder.push_back(2); }

TEST_F(RuntimeTest, ExitRoutinesRunOnceInTheOrderTheyWereRegistered) {
  int calls = 0;
  gOrder.clear();
  runtime.registerExitRoutine(first, nullptr);
  runtime.registerExitRoutine(countCall, &calls);
  runtime.registerExitRoutine(second, nullptr);
  runtime.registerExitRoutine(countCall, &calls);
  runtime.runExitRoutines();
  runtime.runExitRoutines();
  EXPECT_EQ(gOrder, (std::vector<int>{1, 2}));
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace orv::test
