#pragma once
// The application runtime on Win32: process set-up and exit processing, the program windows
// built from the window data with the kit, their events, the message loop with its quit rule,
// and modal windows.
#include <map>
#include <memory>
#include <vector>

#include "../exit_routines.h"
#include "../runtime.h"
#include "../ui.h"
#include "datagram_control.h"
#include "kit/gdiplus_session.h"
#include "kit/kit.h"
#include "kit/top_window.h"

namespace orv {

class Win32Runtime final : public Runtime, public Ui {
 public:
  // `module` holds the images of the window data as RCDATA resources.
  explicit Win32Runtime(HMODULE module = GetModuleHandleW(nullptr));
  ~Win32Runtime() override;
  Win32Runtime(const Win32Runtime&) = delete;
  Win32Runtime& operator=(const Win32Runtime&) = delete;

  // Runtime
  void initialiseRuntime() override;
  void registerExitRoutine(ExitRoutine routine, void* context) override;
  void loadStartWindow(EventSink& events) override;
  void runMessageLoop() override;
  std::vector<Text> commandLineArguments() override;

  // Ui
  void setCaption(WindowId window, ControlId label, const Text& caption) override;
  void setWindowVisible(WindowId window, bool visible) override;
  void setFrameVisible(WindowId window, ControlId frame, bool visible) override;
  bool isWindowLoaded(WindowId window) override;
  bool loadWindow(WindowId window, WindowId parent, bool modal) override;
  void destroyWindow(WindowId window) override;
  WindowHandle windowHandle(WindowId window) override;
  void processEvents() override;
  DatagramControl& datagram(WindowId window, ControlId control) override;

  // Exit processing, after the program entry has returned: first the exit routines, in the
  // order they were registered...
  void runExitRoutines();
  // ...then, once the bound system libraries are released, what the runtime itself holds: the
  // windows with their datagram controls (and so Windows Sockets), GDI+ and COM.
  void releaseResources();

 private:
  struct LoadedWindow {
    std::unique_ptr<kit::TopWindow> window;
    std::map<ControlId, std::unique_ptr<Win32DatagramControl>> datagrams;
  };
  class ModalDisabling;

  LoadedWindow* loaded(WindowId window);
  HWND hwndOf(WindowId window);
  // Creates a window with its controls, hidden, and raises its created event.
  LoadedWindow* load(const WindowData& data, HWND owner);
  void addDatagrams(LoadedWindow& loaded);
  void windowDestroyed(WindowId window, const LoadedWindow* which);
  void runModalLoop(LoadedWindow& window);
  void raise(EventHandler handler, const EventArgs& args);
  static void dispatch(MSG& message);

  HMODULE module_;
  ExitRoutines exitRoutines_;
  bool oleInitialised_ = false;
  // In this order, so the windows go before the kit they draw with, and the kit before GDI+.
  std::unique_ptr<kit::GdiplusSession> gdiplus_;
  std::unique_ptr<kit::Kit> kit_;
  std::map<WindowId, std::unique_ptr<LoadedWindow>> windows_;
  // Destroyed windows whose objects may still be on the stack of a nested message loop; the
  // main loop lets them go between two messages.
  std::vector<std::unique_ptr<LoadedWindow>> retired_;
  EventSink* events_ = nullptr;
  bool loopStarted_ = false;
};

}  // namespace orv
