#pragma once
// The program entry and the routing of control events to their handlers.
#include "../platform/automation.h"
#include "../platform/clock.h"
#include "../platform/process_query.h"
#include "../platform/random.h"
#include "../platform/runtime.h"
#include "../platform/shell.h"
#include "../platform/timer.h"
#include "../platform/ui.h"
#include "../shortcut/shortcut_trigger.h"
#include "sync_context.h"
#include "sync_state.h"

namespace orv {

struct ProgramPlatform {
  Runtime& runtime;
  Ui& ui;
  Clock& clock;
  RandomSource& random;
  Timer& timer;
  Shell& shell;
  Automation& automation;
  ProcessQuery& processes;
};

// Owns the handlers of both subsystems and routes each bound event to its handler.
class Program final : public EventSink {
 public:
  explicit Program(const ProgramPlatform& platform);
  ~Program() override;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void handleEvent(EventHandler handler, const EventArgs& args) override;

  // Runs before the start window loads; there is nothing to prepare. The result is not used.
  int startRoutine();

  // The exit routine, registered with the program as its context: gives the request buffer back,
  // once nothing can wake up to use it.
  static void releaseProgramState(void* program);

  const SyncState& syncState() const { return state_; }

 private:
  // The timer and the lookups call back into the state below, which goes before them.
  void stopWakeUps();

  SyncState state_;
  SyncContext sync_;
  ShortcutTrigger shortcut_;
};

// Called once by the runtime's start-up on the user-interface thread; returns the process's exit
// code: 0, or 1 for a quiet run that did not set the clock.
int runProgram(Runtime& runtime, Program& program);

}  // namespace orv
