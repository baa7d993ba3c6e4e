#include "program.h"

#include "panels.h"
#include "sntp_request.h"
#include "start_window.h"
#include "time_reply.h"

namespace orv {

Program::Program(const ProgramPlatform& platform)
    : sync_{platform.runtime, platform.ui, platform.clock, platform.random, platform.timer, state_},
      shortcut_(platform.ui, platform.shell, platform.automation, platform.processes) {}

Program::~Program() { stopWakeUps(); }

void Program::stopWakeUps() {
  sync_.timer.disarm();
  abandonLookup(sync_);
}

void Program::handleEvent(EventHandler handler, const EventArgs& args) {
  switch (handler) {
    case EventHandler::none:
      return;
    case EventHandler::onStartWindowCreated:
      return onStartWindowCreated(sync_);
    case EventHandler::onQueryClicked:
      return onQueryClicked(sync_);
    case EventHandler::onCalibrateClicked:
      return onCalibrateClicked(sync_);
    case EventHandler::onHelpClicked:
      return onHelpClicked(sync_.ui);
    case EventHandler::onHelpPanelButton:
      return onHelpPanelButton(sync_.ui, args.value1);
    case EventHandler::onTipPressed:
      return onTipPressed(sync_.ui, args.value1, args.value2);
    case EventHandler::onCreateShortcutPressed:
      return shortcut_.onCreateShortcutPressed(args.value1, args.value2);
    case EventHandler::onTimeReply:
      // An arrival without its datagram reads as an empty one from nobody, which is dropped.
      return onTimeReply(sync_, args.datagram ? *args.datagram : Datagram{});
  }
}

int Program::startRoutine() { return 0; }

void Program::releaseProgramState(void* program) {
  auto& self = *static_cast<Program*>(program);
  self.stopWakeUps();
  ByteArray().swap(self.state_.requestBuffer);
}

int runProgram(Runtime& runtime, Program& program) {
  runtime.initialiseRuntime();
  // No global initialisation: every field of the program's state already starts at zero.
  runtime.registerExitRoutine(&Program::releaseProgramState, &program);
  program.startRoutine();
  runtime.loadStartWindow(program);
  runtime.runMessageLoop();
  return program.syncState().exitCode;
}

}  // namespace orv
