#include "fatal_error.h"

#include <string>

namespace orv {

Text fatalErrorText(int code, const Text& message, const Text& place) {
  Text text = "运行时出错!";
  if (code != kNoErrorCode) text += "\r\n错误代码：" + std::to_string(code);
  text += "\r\n错误信息：" + message;
  if (!place.empty()) text += "\r\n" + place;
  return text;
}

Text outOfMemoryMessage(long long bytes) { return "分配 " + std::to_string(bytes) + " 字节内存失败!"; }

Text missingSystemFunctionMessage(const Text& library, const Text& function) {
  return "无法找到指定DLL库文件“" + library + "”中的输出命令“" + function + "”";
}

}  // namespace orv
