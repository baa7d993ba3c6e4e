#pragma once
#include "../fatal_error.h"

namespace orv {

// Shows the runtime's fatal error box ("错误", error icon) and ends the process with exit code -1
// at once, so no exit routine runs.
[[noreturn]] void reportFatalError(int code, const Text& message, const Text& place = {});

// Makes a failed allocation of the C++ runtime the fatal error "分配 %d 字节内存失败!".
void installOutOfMemoryReport();

}  // namespace orv
