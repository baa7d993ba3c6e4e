#pragma once
#include "text.h"

namespace orv {

// Codes of the runtime's fatal errors; 0 reports a message without a code.
enum FatalErrorCode : int {
  kNoErrorCode = 0,
  kBadArrayIndex = 1,
  kNotNumeric = 2,
  kBadArrayIndexInMemberCall = 4,
  kStackUnbalanced = 6,
  kBadSelector = 9,
};

// The text of the fatal error box: "运行时出错!", then "错误代码：" and the code unless it is 0,
// "错误信息：" and the message, and the place where it happened when one is given.
Text fatalErrorText(int code, const Text& message, const Text& place);

// The messages the runtime itself raises.
Text outOfMemoryMessage(long long bytes);                                // "分配 %d 字节内存失败!"
Text missingSystemFunctionMessage(const Text& library, const Text& function);

}  // namespace orv
