#include "win32_random.h"

#include "fatal_report.h"
#include "win32.h"

#include <ntsecapi.h>

namespace orv {

uint64_t Win32Random::next64() {
  uint64_t value = 0;
  // RtlGenRandom, the generator behind CryptGenRandom: exported by name by every Windows from
  // XP on, and without the cryptography provider that BCryptGenRandom loads.
  const BOOLEAN filled = RtlGenRandom(&value, sizeof value);
  // Carrying on with predictable bits would quietly defeat what the caller wants them for.
  if (!filled) reportFatalError(kNoErrorCode, "无法取得系统随机数");
  return value;
}

}  // namespace orv
