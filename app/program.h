#pragma once
// The program entry and the routing of control events to their handlers.
#include "../platform/automation.h"
#include "../platform/clock.h"
#include "../platform/process_query.h"
#include "../platform/random.h"
#include "../platform/runtime.h"
#include "../platform/shell.h"
#include "../platform/ui.h"

namespace orv {

struct ProgramPlatform {
  Runtime& runtime;
  Ui& ui;
  Clock& clock;
  RandomSource& random;
  Shell& shell;
  Automation& automation;
  ProcessQuery& processes;
};

// Owns the handlers of both subsystems and routes each bound event to its handler.
// (Declared in full by the app; the runtime only needs these two calls.)
class Program;

// Called once by the runtime's start-up on the user-interface thread; returns 0.
int runProgram(Runtime& runtime, Program& program);

}  // namespace orv
