#pragma once
#include <vector>

#include "text.h"

namespace orv {

// Splits a whole ANSI command line (program name first) into the arguments after the program
// name: quotes group and are dropped, there is no escape character, two-byte characters stay whole.
std::vector<Text> splitCommandLine(const Text& commandLine);

}  // namespace orv
