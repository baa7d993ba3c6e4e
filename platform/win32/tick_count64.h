#pragma once
#include "win32.h"

namespace orv {

using TickCount64Function = ULONGLONG(WINAPI*)();

// The count the exe's GetTickCount64 gives: that of `system`, Windows' own GetTickCount64, where
// the system has one; where it is null, as before Vista, GetTickCount extended to 64 bits.
ULONGLONG tickCount64(TickCount64Function system);

}  // namespace orv
