#include "platform/text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "second_byte_backslash.h"

namespace orv {
namespace {

// "\xB5\x5C" is one code page 936 character whose second byte is the backslash.
#define WIDE_WITH_BACKSLASH "\xB5\x5C"

// Only 0x81 to 0xFE begin a pair: "€" (0x80) is a character of its own, and 0xFF no first byte.
TEST(BeginsTwoByteCharacter, OnlyTheFirstBytesOfCodePage936) {
  const struct {
    unsigned char byte;
    bool begins;
  } cases[] = {{0x00, false}, {0x5C, false}, {0x7F, false}, {0x80, false}, {0x81, true},
               {0xA1, true},  {0xB5, true},  {0xFE, true},  {0xFF, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(beginsTwoByteCharacter(static_cast<char>(c.byte)), c.begins) << int{c.byte};
  }
  EXPECT_EQ(Text("€"), "\x80");
}

struct FindCase {
  const char* name;
  Text text;
  Text sought;
  int start;
  bool ignoreCase;
  int expected;
};

TEST(FindText, TableOfCases) {
  const FindCase cases[] = {
      {"first match", "abcabc", "bc", 1, false, 2},
      {"absent", "abc", "d", 1, false, -1},
      {"from a later start", "abcabc", "abc", 2, false, 4},
      {"start on the match", "abcabc", "abc", 4, false, 4},
      {"start past the end", "abc", "c", 4, false, -1},
      {"start below one counts from the beginning", "abc", "a", 0, false, 1},
      {"negative start", "abc", "a", -5, false, 1},
      {"sought longer than text", "ab", "abc", 1, false, -1},
      {"empty sought is never found", "abc", "", 1, false, -1},
      {"empty text", "", "a", 1, false, -1},
      {"case-sensitive by default", "ABC", "b", 1, false, -1},
      {"ignoring case", "ABC", "b", 1, true, 2},
      {"ignoring case, mixed", "Report.LNK", ".lnk", 1, true, 7},
      {"case-sensitive extension", "Report.LNK", ".lnk", 1, false, -1},
      {"second byte 0x5C is not a backslash", WIDE_WITH_BACKSLASH, "\\", 1, false, -1},
      {"backslash after a wide character", WIDE_WITH_BACKSLASH "\\", "\\", 1, false, 3},
      {"start on a second byte does not make it a boundary", WIDE_WITH_BACKSLASH "\\", "\\", 2, false, 3},
      {"lead bytes pair up from the beginning", "\x81\x81\x81\x81", "\x81\x81", 2, false, 3},
      {"odd trailing lead byte", "\x81\x81\x81", "\x81\x81", 2, false, -1},
      {"lone lead byte at the end", "a\xB5", "\xB5", 1, false, 2},
      {"second byte that looks like a letter is not folded", "\xB5\x61", "\xB5\x41", 1, true, -1},
      {"second byte that looks like a letter matches exactly", "\xB5\x41", "\xB5\x41", 1, true, 1},
      {"letter after a wide character is folded", "\xB5\x41" "A", "a", 1, true, 3},
      {"second byte letter is no match start", "\xB5\x41", "A", 1, true, -1},
      {"chinese text", "校准时间", "时间", 1, false, 5},
      {"backslash after € ending a folder", "C:\\tools€\\x", "\\", 4, false, 10},
      {"backslash after € in the middle", "C:\\€时间\\x", "\\", 4, false, 9},
      {"€ is no first byte before 匼", "€匼\\", "\\", 1, false, 4},
      {"€ beside 乗 and 匼", "乗€匼€\\", "\\", 1, false, 7},
      {"€ found as a character", "a€b", "€", 1, false, 2},
      {"€ before a letter does not keep it from folding", "€A", "a", 1, true, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(findText(c.text, c.sought, c.start, c.ignoreCase), c.expected) << c.name;
  }
}

struct ReplaceCase {
  const char* name;
  Text text;
  Text sought;
  Text replacement;
  int start;
  int count;
  bool caseSensitive;
  Text expected;
};

TEST(ReplaceSubtext, TableOfCases) {
  const ReplaceCase cases[] = {
      {"all", "a-b-c", "-", "+", 1, -1, true, "a+b+c"},
      {"only the first", "a-b-c", "-", "+", 1, 1, true, "a+b-c"},
      {"count zero", "a-b-c", "-", "+", 1, 0, true, "a-b-c"},
      {"count above the matches", "a-b-c", "-", "+", 1, 9, true, "a+b+c"},
      {"from a later start", "a-b-c", "-", "+", 3, -1, true, "a-b+c"},
      {"start past the end", "a-b-c", "-", "+", 9, -1, true, "a-b-c"},
      {"case-sensitive", "aAa", "a", "x", 1, -1, true, "xAx"},
      {"ignoring case", "aAa", "a", "x", 1, -1, false, "xxx"},
      {"replacement holding the sought text is not searched again", "aa", "a", "aa", 1, -1, true, "aaaa"},
      {"matches do not overlap", "aaa", "aa", "b", 1, -1, true, "ba"},
      {"deleting", "a--b", "-", "", 1, -1, true, "ab"},
      {"longer replacement", "x.y", ".", "<dot>", 1, -1, true, "x<dot>y"},
      {"empty sought changes nothing", "abc", "", "x", 1, -1, true, "abc"},
      {"second byte 0x5C untouched", WIDE_WITH_BACKSLASH "\\", "\\", "/", 1, -1, true, WIDE_WITH_BACKSLASH "/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(replaceSubtext(c.text, c.sought, c.replacement, c.start, c.count, c.caseSensitive), c.expected)
        << c.name;
  }
}

struct SplitCase {
  const char* name;
  Text text;
  Text separator;
  std::vector<Text> expected;
};

TEST(SplitText, TableOfCases) {
  const SplitCase cases[] = {
      {"plain", "a,b,c", ",", {"a", "b", "c"}},
      {"empty text has no pieces", "", ",", {}},
      {"no separator", "abc", ",", {"abc"}},
      {"leading separator", ",a", ",", {"", "a"}},
      {"separators meeting", "a,,b", ",", {"a", "", "b"}},
      {"no piece after a final separator", "a,", ",", {"a"}},
      {"only the very last empty piece is dropped", "a,,", ",", {"a", ""}},
      {"separator alone", ",", ",", {""}},
      {"longer separator", "a--b-c", "--", {"a", "b-c"}},
      {"empty separator keeps the text whole", "abc", "", {"abc"}},
      {"network path", "\\\\server\\share\\run.exe", "\\", {"", "", "server", "share", "run.exe"}},
      {"folder with trailing backslash", "C:\\Tools\\", "\\", {"C:", "Tools"}},
      {"second byte 0x5C does not split", "C:\\" WIDE_WITH_BACKSLASH "a\\b.exe", "\\",
       {"C:", WIDE_WITH_BACKSLASH "a", "b.exe"}},
      {"wide character ending the text", "C:\\" WIDE_WITH_BACKSLASH, "\\", {"C:", WIDE_WITH_BACKSLASH}},
      {"€ ending a folder", "C:\\tools€\\Orvendal.exe", "\\", {"C:", "tools€", "Orvendal.exe"}},
      {"€ starting folders", "C:\\€时间\\€·—\\a.exe", "\\", {"C:", "€时间", "€·—", "a.exe"}},
      {"€ beside 匼 and 乗", "C:\\匼€\\€乗\\€", "\\", {"C:", "匼€", "€乗", "€"}},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(splitText(c.text, c.separator), ::testing::ElementsAreArray(c.expected)) << c.name;
  }
}

struct CutCase {
  Text text;
  int n;
  Text left;
  Text right;
};

TEST(TextLeftAndRight, TableOfCases) {
  const CutCase cases[] = {
      {"abcdef", 2, "ab", "ef"},
      {"abcdef", 6, "abcdef", "abcdef"},
      {"abcdef", 9, "abcdef", "abcdef"},
      {"abcdef", 0, "", ""},
      {"abcdef", -1, "", ""},
      {"", 3, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(textLeft(c.text, c.n), c.left) << c.text << " " << c.n;
    EXPECT_EQ(textRight(c.text, c.n), c.right) << c.text << " " << c.n;
  }
}

TEST(BlankText, CountsBlanksAndNothingBelowOne) {
  EXPECT_EQ(blankText(3), "   ");
  EXPECT_EQ(blankText(0), "");
  EXPECT_EQ(blankText(-2), "");
}

TEST(EndsWithText, ReadsTheTextCharacterByCharacter) {
  const struct {
    Text text;
    Text sought;
    bool expected;
  } cases[] = {
      {"C:\\desk\\", "\\", true},
      {"C:\\desk", "\\", false},
      {"\\", "\\", true},
      {"", "\\", false},
      {"abc", "", false},
      {"Report.lnk", ".lnk", true},
      {"lnk", ".lnk", false},
      {"C:\\desk" WIDE_WITH_BACKSLASH, "\\", false},
      {"C:\\desk" WIDE_WITH_BACKSLASH "\\", "\\", true},
      // Pairs are counted from the start: here the last 0x5C follows a whole character.
      {"\x81\x81\x5C", "\\", true},
      {"\x81\x81\x81\x5C", "\\", false},
      {"校准时间", "时间", true},
      {"校准时间", "\xD7\xBC\xCA\xB1", false},  // "准时" is inside, not at the end
      {"C:\\tools€\\", "\\", true},
      {"C:\\tools€", "\\", false},
      {"C:\\tools€", "€", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(endsWithText(c.text, c.sought), c.expected) << c.text << " / " << c.sought;
  }
  for (const Text& characters : test::kEuroBesideSecondByteBackslash) {
    EXPECT_TRUE(endsWithText("C:\\" + characters + "\\", "\\")) << characters;
    EXPECT_FALSE(endsWithText("C:\\" + characters, "\\")) << characters;
  }
  for (const Text& character : test::kSecondByteBackslash) {
    ASSERT_EQ(character.size(), 2u);
    ASSERT_EQ(character[1], '\\');
    EXPECT_FALSE(endsWithText("C:\\desk" + character, "\\")) << character;
    EXPECT_TRUE(endsWithText("C:\\desk" + character + "\\", "\\")) << character;
    EXPECT_FALSE(endsWithText(character, "\\")) << character;
  }
}

TEST(WithFinalBackslash, AppendsOnlyWhenTheLastCharacterIsNone) {
  EXPECT_EQ(withFinalBackslash("C:\\desk"), "C:\\desk\\");
  EXPECT_EQ(withFinalBackslash("C:\\desk\\"), "C:\\desk\\");
  EXPECT_EQ(withFinalBackslash("C:\\"), "C:\\");
  EXPECT_EQ(withFinalBackslash(""), "\\");
  for (const Text& characters : test::kEuroBesideSecondByteBackslash) {
    EXPECT_EQ(withFinalBackslash("C:\\" + characters), "C:\\" + characters + "\\") << characters;
    EXPECT_EQ(withFinalBackslash("C:\\" + characters + "\\"), "C:\\" + characters + "\\")
        << characters;
  }
  for (const Text& character : test::kSecondByteBackslash) {
    EXPECT_EQ(withFinalBackslash("C:\\desk" + character), "C:\\desk" + character + "\\") << character;
    EXPECT_EQ(withFinalBackslash("C:\\desk" + character + "\\"), "C:\\desk" + character + "\\")
        << character;
  }
}

}  // namespace
}  // namespace orv
