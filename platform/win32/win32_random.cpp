#include "win32_random.h"

#include "fatal_report.h"
#include "win32.h"

#include <bcrypt.h>

namespace orv {

uint64_t Win32Random::next64() {
  uint64_t value = 0;
  const NTSTATUS status = BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&value), sizeof value,
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  // Carrying on with predictable bits would quietly defeat what the caller wants them for.
  if (!BCRYPT_SUCCESS(status)) reportFatalError(kNoErrorCode, "无法取得系统随机数");
  return value;
}

}  // namespace orv
