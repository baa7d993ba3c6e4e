// The executable's entry: the runtime's process-level start-up, the program entry, and the
// runtime's exit processing after it.
#include "../../app/program.h"
#include "fatal_report.h"
#include "system_function.h"
#include "win32.h"
#include "win32_automation.h"
#include "win32_clock.h"
#include "win32_process_query.h"
#include "win32_random.h"
#include "win32_runtime.h"
#include "win32_shell.h"
#include "win32_timer.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  orv::installOutOfMemoryReport();
  orv::Win32Runtime runtime;
  orv::Win32Clock clock;
  orv::Win32Random random;
  orv::Win32Timer timer;
  orv::Win32Shell shell;
  orv::Win32Automation automation;
  orv::Win32ProcessQuery processes;
  orv::Program program(
      orv::ProgramPlatform{runtime, runtime, clock, random, timer, shell, automation, processes});
  const int code = orv::runProgram(runtime, program);

  // The program's exit routines first; only then what the runtime holds itself.
  runtime.runExitRoutines();
  orv::releaseBoundLibraries();
  runtime.releaseResources();
  return code;
}
