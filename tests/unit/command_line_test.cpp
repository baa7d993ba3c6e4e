#include "platform/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orv {
namespace {

struct CommandLineCase {
  const char* name;
  Text line;
  std::vector<Text> expected;
};

TEST(SplitCommandLine, TableOfCases) {
  const CommandLineCase cases[] = {
      {"empty line", "", {}},
      {"program name only", "Orvendal.exe", {}},
      {"blanks and tabs only", "Orvendal.exe  \t \t", {}},
      {"the switch", "Orvendal.exe /q", {"/q"}},
      {"more blanks before it", "Orvendal.exe   /q", {"/q"}},
      {"line break after it", "Orvendal.exe /q\r\n", {"/q"}},
      {"other case stays as written", "Orvendal.exe /Q", {"/Q"}},
      {"switch followed by letters", "Orvendal.exe /qx", {"/qx"}},
      {"arguments after the switch", "Orvendal.exe /q later more", {"/q", "later", "more"}},
      {"switch standing second", "Orvendal.exe x /q", {"x", "/q"}},
      {"quoted switch", "Orvendal.exe \"/q\"", {"/q"}},
      {"quote right after a plain argument", "Orvendal.exe /q\"a b\"", {"/q", "a b"}},
      {"plain, quoted and plain without separators", "Orvendal.exe a\"b c\"d", {"a", "b c", "d"}},
      {"two quotes give an empty argument", "Orvendal.exe \"\"", {""}},
      {"empty argument before the switch", "Orvendal.exe \"\" /q", {"", "/q"}},
      {"unterminated quote runs to the end", "Orvendal.exe \"a b", {"a b"}},
      {"tabs separate arguments", "Orvendal.exe a\tb", {"a", "b"}},
      {"control bytes separate arguments", "Orvendal.exe \x01/q\x1Fx", {"/q", "x"}},
      {"no escape character", "Orvendal.exe \"a\\\"b\"", {"a\\", "b", ""}},
      {"trailing backslash is ordinary", "Orvendal.exe C:\\dir\\ x", {"C:\\dir\\", "x"}},
      {"quoted program path with blanks", "\"C:\\Program Files\\Orvendal.exe\" /q", {"/q"}},
      {"quoted program path, argument right after", "\"C:\\Program Files\\Orvendal.exe\"/q", {"/q"}},
      {"quoted program path alone", "\"C:\\Program Files\\Orvendal.exe\"", {}},
      {"only one blank belongs to a quoted program name", "\"C:\\a b.exe\"  /q", {"/q"}},
      {"unterminated quoted program name swallows the line", "\"C:\\a b.exe /q", {}},
      {"empty quoted program name", "\"\" /q", {"/q"}},
      {"empty unquoted program name", " /q", {"/q"}},
      {"a tab does not end an unquoted program name", "Orvendal.exe\t/q", {}},
      {"the blank after a tabbed program name does", "Orvendal.exe\t/q x", {"x"}},
      {"two-byte program name", "\xB3\xCC\xD0\xF2.exe /q", {"/q"}},
      {"two-byte character keeps a blank second byte", "Orvendal.exe \xB5\x20x y", {"\xB5\x20x", "y"}},
      {"two-byte character keeps a quote second byte", "Orvendal.exe \"\xB5\"\" y", {"\xB5\"", "y"}},
      {"two-byte character keeps a quote in a plain argument", "Orvendal.exe a\xB5\"b", {"a\xB5\"b"}},
      {"two-byte character with second byte 0x5C", "Orvendal.exe \xB5\x5C" "a", {"\xB5\x5C" "a"}},
      {"lead byte at the end is dropped", "Orvendal.exe a\xB5", {"a"}},
      {"lone lead byte leaves an empty argument", "Orvendal.exe \xB5", {""}},
      {"lead byte ending a quoted argument", "Orvendal.exe \"a\xB5", {"a"}},
      {"a NUL ends the line", Text("Orvendal.exe /q\0x", 17), {"/q"}},
      // "€" is the single byte 0x80: what follows it is a character of its own.
      {"€ ending a folder", "Orvendal.exe C:\\tools€\\ /q", {"C:\\tools€\\", "/q"}},
      {"€ before a blank", "Orvendal.exe a€ /q", {"a€", "/q"}},
      {"€ before a closing quote", "Orvendal.exe \"C:\\€时间\\€\" /q", {"C:\\€时间\\€", "/q"}},
      {"€ before an opening quote", "Orvendal.exe a€\"b c\"", {"a€", "b c"}},
      {"€ at the end of the line is kept", "Orvendal.exe /q €", {"/q", "€"}},
      {"€ beside 匼 and 乗", "Orvendal.exe 匼€ €乗 C:\\€·—\\", {"匼€", "€乗", "C:\\€·—\\"}},
      {"€ in a quoted program name", "\"C:\\tools€\\Orvendal.exe\" /q", {"/q"}},
      {"€ in an unquoted program name", "C:\\tools€\\Orvendal.exe /q", {"/q"}},
      {"0xFF stands alone", "Orvendal.exe a\xFF b", {"a\xFF", "b"}},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(splitCommandLine(c.line), ::testing::ElementsAreArray(c.expected)) << c.name;
  }
}

}  // namespace
}  // namespace orv
