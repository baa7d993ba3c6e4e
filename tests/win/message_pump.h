#pragma once
#include <functional>

namespace orv::test {

// (Times are plain milliseconds: <chrono> does not compile with the code page 936 execution
// character set, since it spells the micro sign.)

// Dispatches this thread's messages until `done` holds or `limitMs` has passed; true when done.
bool pumpMessagesUntil(const std::function<bool()>& done, unsigned limitMs = 5000);

// Dispatches messages for the whole of `durationMs`, for checks that something does not happen.
void pumpMessagesFor(unsigned durationMs);

}  // namespace orv::test
