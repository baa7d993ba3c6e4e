#pragma once
// The end of the SNTP road: an accepted answer gives the offset, the corrected time, a clock set
// after a calibration, the three labels, and in the quiet mode the end of the run.
#include <cstdint>

#include "../platform/datagram.h"
#include "sync_context.h"

namespace orv {

// ((T2 - T1) + (T3 - T4)) / 2 in whole seconds: double precision, truncated toward zero, and
// the low 32 bits kept, which also gives the true offset back once the server's 32-bit seconds
// have wrapped in 2036 while NtpSeconds went on counting.
int32_t clockOffset(NtpSeconds t1, NtpSeconds t2, NtpSeconds t3, NtpSeconds t4);

// Data arrived on 数据报1.
void onTimeReply(SyncContext& sync, const Datagram& datagram);

}  // namespace orv
