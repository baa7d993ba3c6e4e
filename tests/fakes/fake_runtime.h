#pragma once
// The runtime's process-level services as records: calls in order, exit routines kept in the
// runtime's own list, and the command line split as the real runtime splits it.
#include <functional>
#include <string>
#include <vector>

#include "../../platform/exit_routines.h"
#include "../../platform/runtime.h"

namespace orv {

class FakeRuntime : public Runtime {
 public:
  void initialiseRuntime() override { calls.push_back("initialiseRuntime"); }
  void registerExitRoutine(ExitRoutine routine, void* context) override;
  // Raises the start window's created event, as loading it does.
  void loadStartWindow(EventSink& events) override;
  void runMessageLoop() override;
  std::vector<Text> commandLineArguments() override;

  // The whole line, program name first.
  Text commandLine = "Orvendal.exe";
  // What the messages dispatched by the loop bring about; nothing when unset.
  std::function<void()> messagesInTheLoop;
  std::vector<std::string> calls;
  ExitRoutines exitRoutines;
};

}  // namespace orv
