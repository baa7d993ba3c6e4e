#pragma once
#include <vector>

#include "events.h"
#include "text.h"

namespace orv {

using ExitRoutine = void (*)(void* context);

// Process-level services of the application runtime that the program entry relies on.
class Runtime {
 public:
  virtual ~Runtime() = default;
  // COM for this thread, current directory = the executable's folder, window data ready,
  // system-function binding ready. A failure is the runtime's fatal error.
  virtual void initialiseRuntime() = 0;
  // Run in registration order at the normal end; a routine already listed is not added again.
  virtual void registerExitRoutine(ExitRoutine routine, void* context) = 0;
  // Creates the start window and its controls (stored hidden) and raises its created event
  // through `events` before returning; failure is fatal ("载入启动窗口失败").
  virtual void loadStartWindow(EventSink& events) = 0;
  // Returns at once when no program window exists; otherwise when the quit request is taken.
  virtual void runMessageLoop() = 0;
  // The arguments after the program name.
  virtual std::vector<Text> commandLineArguments() = 0;
};

}  // namespace orv
