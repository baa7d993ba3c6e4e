#include "fake_runtime.h"

#include "../../platform/command_line.h"

namespace orv {

void FakeRuntime::registerExitRoutine(ExitRoutine routine, void* context) {
  calls.push_back("registerExitRoutine");
  exitRoutines.add(routine, context);
}

void FakeRuntime::loadStartWindow(EventSink& events) {
  calls.push_back("loadStartWindow");
  events.handleEvent(EventHandler::onStartWindowCreated, EventArgs{});
}

void FakeRuntime::runMessageLoop() {
  calls.push_back("runMessageLoop");
  if (messagesInTheLoop) messagesInTheLoop();
}

std::vector<Text> FakeRuntime::commandLineArguments() {
  calls.push_back("commandLineArguments");
  return splitCommandLine(commandLine);
}

}  // namespace orv
