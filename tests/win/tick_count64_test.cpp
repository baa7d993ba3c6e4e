#include <gtest/gtest.h>

#include "platform/win32/win32.h"

namespace orv {
namespace {

// The exe's GetTickCount64 goes through the address slot that tick_count64.cpp defines; a call
// through it must reach a working count, not a stray address.
TEST(TickCount64, AgreesWithTheSystemCount) {
  const DWORD before = GetTickCount();
  const ULONGLONG count = GetTickCount64();
  const DWORD after = GetTickCount();
  // Differences of 32-bit counts stay right across a wrap of the count.
  EXPECT_LE(static_cast<DWORD>(count) - before, after - before);
}

}  // namespace
}  // namespace orv
