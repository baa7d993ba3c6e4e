#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/exit_routines.h"
#include "platform/fatal_error.h"
#include "platform/number_text.h"

namespace orv {
namespace {

struct NumberCase {
  double value;
  Text expected;
};

TEST(NumberToText, TableOfCases) {
  const NumberCase cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {5, "5"},
      {-5, "-5"},
      {0.5, "0.5"},
      {-2147483648.0, "-2147483648"},
      {1234567890123.0, "1234567890123"},
      {12345678901234.0, "1.234567890123e+13"},
      {1.0 / 3, "0.3333333333333"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(numberToText(c.value), c.expected) << c.value;
}

TEST(NumberToText, NegatedZeroOffsetHasNoSign) {
  const int offset = 0;
  EXPECT_EQ(numberToText(-static_cast<double>(offset)), "0");
  EXPECT_TRUE(std::signbit(-static_cast<double>(offset)));
}

// Each routine appends its context's number to the log, so a run shows what ran and in which order.
std::vector<int> runLog;
void logA(void* context) { runLog.push_back(*static_cast<int*>(context)); }
void logB(void* context) { runLog.push_back(100 + *static_cast<int*>(context)); }

class ExitRoutinesTest : public ::testing::Test {
 protected:
  void SetUp() override { runLog.clear(); }
  ExitRoutines routines;
  int one = 1, two = 2;
};

TEST_F(ExitRoutinesTest, RunInRegistrationOrderThenEmpty) {
  routines.add(logB, &one);
  routines.add(logA, &two);
  routines.add(logA, &one);
  routines.runAll();
  EXPECT_EQ(runLog, (std::vector<int>{101, 2, 1}));
  EXPECT_TRUE(routines.empty());
  routines.runAll();
  EXPECT_EQ(runLog.size(), 3u);
}

TEST_F(ExitRoutinesTest, SameRoutineAndContextIsListedOnce) {
  routines.add(logA, &one);
  routines.add(logA, &two);
  routines.add(logA, &one);
  routines.add(logB, &one);
  routines.add(logA, &two);
  routines.runAll();
  EXPECT_EQ(runLog, (std::vector<int>{1, 2, 101}));
}

TEST_F(ExitRoutinesTest, ClearDropsThemUnrun) {
  routines.add(logA, &one);
  routines.clear();
  EXPECT_TRUE(routines.empty());
  routines.runAll();
  EXPECT_TRUE(runLog.empty());
}

ExitRoutines* registering = nullptr;
int lateContext = 7;
void registerAnother(void*) {
  runLog.push_back(0);
  registering->add(logA, &lateContext);
}

TEST_F(ExitRoutinesTest, RoutineAddedWhileRunningAlsoRuns) {
  registering = &routines;
  routines.add(registerAnother, nullptr);
  routines.runAll();
  EXPECT_EQ(runLog, (std::vector<int>{0, 7}));
  EXPECT_TRUE(routines.empty());
}

struct FatalCase {
  const char* name;
  int code;
  Text message;
  Text place;
  Text expected;
};

TEST(FatalErrorText, TableOfCases) {
  const FatalCase cases[] = {
      {"code, message and place", kBadArrayIndex, "数组下标超出范围", "程序入口",
       "运行时出错!\r\n错误代码：1\r\n错误信息：数组下标超出范围\r\n程序入口"},
      {"no place", kBadSelector, "m", "", "运行时出错!\r\n错误代码：9\r\n错误信息：m"},
      {"no code", kNoErrorCode, "载入启动窗口失败", "", "运行时出错!\r\n错误信息：载入启动窗口失败"},
      {"no code, with place", kNoErrorCode, "m", "p", "运行时出错!\r\n错误信息：m\r\np"},
      {"empty message still has its line", kStackUnbalanced, "", "", "运行时出错!\r\n错误代码：6\r\n错误信息："},
  };
  for (const auto& c : cases) EXPECT_EQ(fatalErrorText(c.code, c.message, c.place), c.expected) << c.name;
}

TEST(FatalErrorText, RuntimeMessages) {
  EXPECT_EQ(outOfMemoryMessage(48), "分配 48 字节内存失败!");
  EXPECT_EQ(outOfMemoryMessage(4294967296LL), "分配 4294967296 字节内存失败!");
  EXPECT_EQ(missingSystemFunctionMessage("Kernel32.dll", "NoSuchCall"),
            "无法找到指定DLL库文件“Kernel32.dll”中的输出命令“NoSuchCall”");
}

// The box and the labels show these bytes through the ANSI code page 936 functions; a build
// that left the literals in UTF-8 would show garbage.
TEST(FatalErrorText, IsCodePage936) {
  const Text text = fatalErrorText(2, "", "");
  EXPECT_EQ(text.substr(0, 11), "\xD4\xCB\xD0\xD0\xCA\xB1\xB3\xF6\xB4\xED!");
  EXPECT_EQ(text.substr(13, 10), "\xB4\xED\xCE\xF3\xB4\xFA\xC2\xEB\xA3\xBA");
}

}  // namespace
}  // namespace orv
