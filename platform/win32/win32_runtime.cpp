#include "win32_runtime.h"

#include <string>

#include "../command_line.h"
#include "fatal_report.h"
#include "kit/button.h"
#include "kit/frame_panel.h"
#include "kit/label.h"
#include "kit/skin.h"

namespace orv {
namespace {

// Stands in for a datagram control that a window does not hold: it has no socket, so nothing
// arrives and every send fails.
class DetachedDatagram final : public DatagramControl {
 public:
  void setLocalPort(int) override {}
  int localPort() const override { return 0; }
  bool isBound() const override { return false; }
  void hostNameToAddress(const Text&, ResolvedHandler) override {}
  bool sendDatagram(const Text&, int, const ByteArray&) override { return false; }
};

void setCurrentDirectoryToExecutableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return;
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L'\\');
  if (slash == std::wstring::npos) return;
  path.resize(slash + 1);
  SetCurrentDirectoryW(path.c_str());
}

// DLLs that load later come from the system folder only, never from the current directory or
// the executable's; the call is missing on systems without the update that brought it.
void limitDllSearchToSystemFolder() {
  using SetDirectories = BOOL(WINAPI*)(DWORD);
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  auto set = reinterpret_cast<SetDirectories>(
      reinterpret_cast<void (*)()>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (set) set(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// The window data is whole when every image that a window or the skins name is in the module.
bool windowDataImagesPresent(const kit::ImageLibrary& images) {
  for (const char* name : kit::skinImages()) {
    if (!images.contains(name)) return false;
  }
  for (WindowId window : {WindowId::startWindow, WindowId::pictureWindow}) {
    const WindowData* data = findWindowData(window);
    if (!data) continue;
    for (const ControlData& control : data->controls) {
      const FrameSettings* frame = control.frame();
      if (!frame) continue;
      for (const char* name : {frame->icon, frame->skinPicture}) {
        if (name && !images.contains(name)) return false;
      }
    }
  }
  return true;
}

void registerWindowClasses(HMODULE module) {
  const auto icon = [module](int size) {
    return static_cast<HICON>(LoadImageW(module, L"DEFAULT_ICON", IMAGE_ICON, size, size, LR_SHARED));
  };
  kit::TopWindow::registerWindowClass(icon(GetSystemMetrics(SM_CXICON)),
                                      icon(GetSystemMetrics(SM_CXSMICON)));
  kit::FramePanel::registerWindowClass();
  kit::Label::registerWindowClass();
  kit::Button::registerWindowClass();
}

}  // namespace

// The other program windows, disabled while a modal window is open, and their former enabled
// states. Given back once, before the modal window is destroyed, so the system hands the
// activation back to them rather than to some other program.
class Win32Runtime::ModalDisabling {
 public:
  void disable(HWND window) { states_.emplace_back(window, EnableWindow(window, FALSE) == 0); }
  void restore() {
    for (auto [window, wasEnabled] : states_) {
      if (IsWindow(window)) EnableWindow(window, wasEnabled);
    }
    states_.clear();
  }

 private:
  std::vector<std::pair<HWND, bool>> states_;
};

Win32Runtime::Win32Runtime(HMODULE module) : module_(module) {}

Win32Runtime::~Win32Runtime() { releaseResources(); }

void Win32Runtime::initialiseRuntime() {
  const HRESULT ole = OleInitialize(nullptr);
  if (FAILED(ole)) reportFatalError(0, "初始化COM失败");
  oleInitialised_ = true;
  setCurrentDirectoryToExecutableFolder();
  limitDllSearchToSystemFolder();

  if (!gdiplus_) gdiplus_ = std::make_unique<kit::GdiplusSession>();
  if (!gdiplus_->started()) reportFatalError(0, "初始化GDI+失败");
  if (!kit_) kit_ = std::make_unique<kit::Kit>(module_);
  if (!windowDataImagesPresent(kit_->images)) reportFatalError(0, "载入窗口模板数据段出错!");
  registerWindowClasses(module_);
}

void Win32Runtime::registerExitRoutine(ExitRoutine routine, void* context) {
  exitRoutines_.add(routine, context);
}

void Win32Runtime::loadStartWindow(EventSink& events) {
  events_ = &events;
  const WindowData* data = findWindowData(WindowId::startWindow);
  if (!data || !kit_ || isWindowLoaded(WindowId::startWindow) || !load(*data, nullptr)) {
    reportFatalError(0, "载入启动窗口失败");
  }
}

Win32Runtime::LoadedWindow* Win32Runtime::load(const WindowData& data, HWND owner) {
  auto loaded = std::make_unique<LoadedWindow>();
  loaded->window = std::make_unique<kit::TopWindow>(
      *kit_, data, owner,
      [this](EventHandler handler, const EventArgs& args) { raise(handler, args); });
  if (!loaded->window->created()) return nullptr;
  LoadedWindow* window = loaded.get();
  loaded->window->setDestroyedHook([this, id = data.id, window] { windowDestroyed(id, window); });
  addDatagrams(*window);
  windows_[data.id] = std::move(loaded);
  raise(data.created, {});
  return window;
}

void Win32Runtime::addDatagrams(LoadedWindow& loaded) {
  for (const ControlData& control : loaded.window->data().controls) {
    const DatagramSettings* settings = control.datagram();
    if (!settings) continue;
    // An arrival that was already queued when the window went is not delivered.
    loaded.datagrams[control.id] = std::make_unique<Win32DatagramControl>(
        settings->localPort, [this, &loaded, handler = control.handler](const Datagram& datagram) {
          if (loaded.window->created()) raise(handler, {.datagram = &datagram});
        });
  }
}

void Win32Runtime::raise(EventHandler handler, const EventArgs& args) {
  if (handler != EventHandler::none && events_) events_->handleEvent(handler, args);
}

void Win32Runtime::windowDestroyed(WindowId window, const LoadedWindow* which) {
  auto found = windows_.find(window);
  if (found == windows_.end() || found->second.get() != which) return;
  retired_.push_back(std::move(found->second));
  windows_.erase(found);
  if (windows_.empty() && loopStarted_) PostQuitMessage(0);
}

void Win32Runtime::dispatch(MSG& message) {
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void Win32Runtime::runMessageLoop() {
  loopStarted_ = true;
  if (windows_.empty()) return;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    dispatch(message);
    // Between two messages of the main loop no handler is running, so no destroyed window's
    // object can still be in use.
    retired_.clear();
  }
}

void Win32Runtime::processEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Not ours to take: put it back for the loop that ends on it.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    dispatch(message);
  }
}

std::vector<Text> Win32Runtime::commandLineArguments() {
  // The wide command line in code page 936, whatever the system's ANSI code page is.
  return splitCommandLine(narrow(GetCommandLineW()));
}

Win32Runtime::LoadedWindow* Win32Runtime::loaded(WindowId window) {
  auto found = windows_.find(window);
  return found == windows_.end() ? nullptr : found->second.get();
}

HWND Win32Runtime::hwndOf(WindowId window) {
  LoadedWindow* found = loaded(window);
  return found ? found->window->hwnd() : nullptr;
}

void Win32Runtime::setCaption(WindowId window, ControlId label, const Text& caption) {
  LoadedWindow* found = loaded(window);
  if (kit::Label* target = found ? found->window->label(label) : nullptr) target->setCaption(caption);
}

void Win32Runtime::setWindowVisible(WindowId window, bool visible) {
  if (HWND hwnd = hwndOf(window)) ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

void Win32Runtime::setFrameVisible(WindowId window, ControlId frame, bool visible) {
  LoadedWindow* found = loaded(window);
  if (!found) return;
  if (kit::FramePanel* panel = found->window->panel(frame)) {
    panel->setVisible(visible);
    return;
  }
  // The frame that skins a window shows and hides that window.
  const ControlData* skin = found->window->data().skinFrame();
  if (skin && skin->id == frame) setWindowVisible(window, visible);
}

bool Win32Runtime::isWindowLoaded(WindowId window) { return loaded(window) != nullptr; }

WindowHandle Win32Runtime::windowHandle(WindowId window) {
  return reinterpret_cast<WindowHandle>(hwndOf(window));
}

void Win32Runtime::destroyWindow(WindowId window) {
  if (HWND hwnd = hwndOf(window)) PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

DatagramControl& Win32Runtime::datagram(WindowId window, ControlId control) {
  static DetachedDatagram detached;
  LoadedWindow* found = loaded(window);
  if (!found) return detached;
  auto datagram = found->datagrams.find(control);
  return datagram == found->datagrams.end() ? static_cast<DatagramControl&>(detached)
                                            : *datagram->second;
}

bool Win32Runtime::loadWindow(WindowId window, WindowId parent, bool modal) {
  const WindowData* data = findWindowData(window);
  if (!data || !kit_ || isWindowLoaded(window)) return false;
  // Owned by its parent, a window stays above it; it is never the parent's child.
  LoadedWindow* loadedWindow = load(*data, hwndOf(parent));
  if (!loadedWindow) return false;
  if (modal) {
    runModalLoop(*loadedWindow);
  } else if (data->visible) {
    ShowWindow(loadedWindow->window->hwnd(), SW_SHOW);
  }
  return true;
}

void Win32Runtime::runModalLoop(LoadedWindow& modal) {
  // The press that opened the window must not keep the mouse for the window beneath.
  ReleaseCapture();
  auto disabling = std::make_shared<ModalDisabling>();
  for (auto& [id, other] : windows_) {
    if (other.get() != &modal && other->window->hwnd()) disabling->disable(other->window->hwnd());
  }
  modal.window->setClosingHook([disabling] { disabling->restore(); });
  if (modal.window->data().visible) ShowWindow(modal.window->hwnd(), SW_SHOW);

  MSG message;
  while (modal.window->created()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      // The quit request ends the outer loop too.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (got < 0) break;
    dispatch(message);
  }
  disabling->restore();
}

void Win32Runtime::runExitRoutines() { exitRoutines_.runAll(); }

void Win32Runtime::releaseResources() {
  windows_.clear();
  retired_.clear();
  kit_.reset();
  gdiplus_.reset();
  if (oleInitialised_) {
    OleUninitialize();
    oleInitialised_ = false;
  }
}

}  // namespace orv
