// The thread library under the C++ runtime times its waits with GetTickCount64, which Windows
// has only from Vista on; imported, it would keep the exe from loading on XP. Defining the
// import's address slot here takes the place of the one the linker would make: the function is
// then found by name at the first call, and where it is missing, the 32-bit count is extended.
#include "tick_count64.h"

#include "platform/tick_count.h"

namespace orv {

ULONGLONG tickCount64(TickCount64Function system) {
  if (system) return system();
  static std::atomic<uint64_t> latest{0};
  return extendTickCount(latest, GetTickCount());
}

namespace {

ULONGLONG WINAPI tickCount64StandIn() {
  static const auto system = reinterpret_cast<TickCount64Function>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTickCount64")));
  return tickCount64(system);
}

}  // namespace
}  // namespace orv

#if defined(__i386__)
#define TICK_COUNT64_IMPORT "__imp__GetTickCount64@0"
#else
#define TICK_COUNT64_IMPORT "__imp_GetTickCount64"
#endif
extern "C" ULONGLONG(WINAPI* const tickCount64Import)() __asm__(TICK_COUNT64_IMPORT) =
    orv::tickCount64StandIn;
