#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/win32/win32.h"

namespace orv {
namespace {

// Each run of these tests names the ANSI code page it is meant to have (936 as on Chinese
// systems, 1252 as on Western ones): a run that quietly kept 936 would let every "A" call pass.
TEST(AnsiCodePage, IsTheOneTheRunAsksFor) {
  const char* asked = std::getenv("ORVENDAL_ANSI_CODE_PAGE");
  if (!asked) GTEST_SKIP() << "ORVENDAL_ANSI_CODE_PAGE names no code page for this run";
  EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(asked)));
}

// A path goes into the program's code page 936 whole or not at all, whatever the system's own
// code page is: a character 936 lacks would come back as "?" or a look-alike and name some
// other file.
TEST(NarrowExactly, KeepsOnlyWhatCodePage936HoldsCharacterForCharacter) {
  const struct {
    const char* name;
    std::wstring wide;
    std::optional<Text> narrow;
  } cases[] = {
      {"ascii", L"C:\\Tools\\Orvendal.exe", Text("C:\\Tools\\Orvendal.exe")},
      {"e acute is in 936", L"C:\\Caf\u00E9\\Orvendal.exe", Text("C:\\Caf\xA8\xA6\\Orvendal.exe")},
      {"chinese", L"C:\\\u65F6\u95F4\\a.exe", Text("C:\\时间\\a.exe")},
      {"japanese kanji that 936 has", L"C:\\\u6642\u9593", Text("C:\\\x95\x72\xE9\x67")},
      {"second byte 0x5C", L"C:\\desk\u533C", Text("C:\\desk\x85\x5C")},
      {"a question mark of its own", L"C:\\what?.exe", Text("C:\\what?.exe")},
      {"empty", L"", Text()},
      {"hangul", L"C:\\\uD55C\uAE00\\a.exe", std::nullopt},
      {"thai", L"C:\\\u0E44\u0E17\u0E22\\a.exe", std::nullopt},
      {"emoji, a surrogate pair", L"C:\\\xD83D\xDE00\\a.exe", std::nullopt},
      {"a lone surrogate", L"C:\\\xD83D.exe", std::nullopt},
      {"capital A grave, which a best fit would make A", L"C:\\\u00C0\\a.exe", std::nullopt},
      {"one lacking character among many it has", L"C:\\\u65F6\u95F4\\Orvendal\uD55C.exe",
       std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(narrowExactly(c.wide, 255), c.narrow) << c.name;
  }
}

TEST(NarrowExactly, LongerThanTheLimitInBytesIsNothing) {
  // 128 Chinese characters: 256 bytes in code page 936.
  const std::wstring chinese(128, L'\u65F6');
  Text chineseBytes;
  for (int i = 0; i < 128; ++i) chineseBytes += "时";
  EXPECT_EQ(narrowExactly(chinese, 255), std::nullopt);
  EXPECT_EQ(narrowExactly(chinese, 256), chineseBytes);
  EXPECT_EQ(narrowExactly(std::wstring(255, L'a'), 255), Text(255, 'a'));
  EXPECT_EQ(narrowExactly(std::wstring(256, L'a'), 255), std::nullopt);
}

TEST(WidenExactly, RefusesByteSequencesThatCodePage936DoesNotDefine) {
  const struct {
    const char* name;
    Text text;
    std::optional<std::wstring> wide;
  } cases[] = {
      {"ascii", "C:\\Tools\\a.exe", L"C:\\Tools\\a.exe"},
      {"chinese", "C:\\时间\\Kelvaro(自动).lnk", L"C:\\\u65F6\u95F4\\Kelvaro(\u81EA\u52A8).lnk"},
      {"second byte 0x5C", "C:\\desk\x85\x5C\\a", L"C:\\desk\u533C\\a"},
      {"empty", "", L""},
      {"a lead byte at the end", "C:\\a\x81", std::nullopt},
      {"a lead byte before a blank", "C:\\a\x81 b", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(widenExactly(c.text), c.wide) << c.name;
  }
}

}  // namespace
}  // namespace orv
