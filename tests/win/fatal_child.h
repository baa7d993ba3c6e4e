#pragma once
#include <string>

namespace orv::test {

// What a child run of this test exe showed and how it ended.
struct ChildRun {
  bool boxShown = false;
  std::wstring caption;
  std::wstring text;  // the texts of the box's controls, one per line
  unsigned long exitCode = 0;
};

// Runs the disabled test `testName` (e.g. "FatalChild.DISABLED_MissingFunction") in a child
// process of this exe, presses OK on the first dialog box it shows and waits for it to end.
// A fatal error report blocks on its box, so this is how a test can see one through.
ChildRun runChildTest(const char* testName);

}  // namespace orv::test
