/*
 * Checks how a path splits into title and extension and how special folders are looked up, with a
 * fake shell that records its calls. Title and extension come only from the text after the last
 * real backslash. A 0x5C byte that is the second byte of a two-byte character does not count as
 * one, while '€' is a single character, so a backslash or dot after it works as usual. Folder
 * kinds 0 to 12 each map to one shell call and any other kind calls nothing. A failed answer gives
 * empty text, and a backslash is appended unless the folder already ends in one.
 */
#include "../../shortcut/path_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../fakes/fake_shell.h"
#include "second_byte_backslash.h"

namespace orv {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Expected results for one path: the title without extension, the title with it, and the extension
// with its dot.
struct PathCase {
  Text path;
  Text title;
  Text titleWithExtension;
  Text extension;
};

class PathTitleAndExtension : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathTitleAndExtension, TitleAndExtensionComeFromTheLastComponent) {
  FakeShell shell;
  const PathCase& c = GetParam();
  EXPECT_EQ(fileTitleOfPath(shell, c.path), c.title);
  // Passing false must match the call without the flag.
  EXPECT_EQ(fileTitleOfPath(shell, c.path, false), c.title);
  EXPECT_EQ(fileTitleOfPath(shell, c.path, true), c.titleWithExtension);
  EXPECT_EQ(extensionOfPath(shell, c.path), c.extension);
}

// The extension starts at the last dot, so archive.tar.gz gives .gz. A name that starts with a dot
// is all extension and has an empty title, and a dot in a folder name is ignored.
std::vector<PathCase> pathCases() {
  std::vector<PathCase> cases = {
      PathCase{"C:\\dir\\report.txt", "report", "report.txt", ".txt"},
      PathCase{"C:\\dir\\archive.tar.gz", "archive.tar", "archive.tar.gz", ".gz"},
      PathCase{"C:\\dir\\readme", "readme", "readme", ""},
      PathCase{"C:\\old.d\\notes", "notes", "notes", ""},
      PathCase{"C:\\dir\\.lnk", "", ".lnk", ".lnk"},
      PathCase{"report.txt", "report", "report.txt", ".txt"},
      PathCase{"C:\\dir\\", "", "", ""},
      PathCase{"C:\\", "", "", ""},
      PathCase{"", "", "", ""},
      PathCase{"\\\\server\\share\\run.exe", "run", "run.exe", ".exe"},
      PathCase{"D:\\a\\b.lnk.txt", "b.lnk", "b.lnk.txt", ".txt"},
      PathCase{"C:\\dir\\Kelvaro(自动).lnk", "Kelvaro(自动)", "Kelvaro(自动).lnk", ".lnk"},
  };
  // A 0x5C inside a two-byte character is no backslash: not as the last byte of a name, of a
  // folder or of the path, nor in the middle.
  for (const Text& c : test::kSecondByteBackslash) {
    // Each row puts the character where a byte search for backslash would split wrongly: ending a
    // name, as the whole name, before a dot, inside folder names, and before a real trailing
    // backslash, which alone leaves the title empty.
    const std::vector<PathCase> rows = {
        {"C:\\dir\\ab" + c, "ab" + c, "ab" + c, ""},
        {"C:\\dir\\" + c, c, c, ""},
        {c, c, c, ""},
        {"C:\\dir\\ab" + c + ".exe", "ab" + c, "ab" + c + ".exe", ".exe"},
        {"C:\\dir\\" + c + "ab.exe", c + "ab", c + "ab.exe", ".exe"},
        {"C:\\desk" + c + "\\Kelvaro(自动).lnk", "Kelvaro(自动)", "Kelvaro(自动).lnk", ".lnk"},
        {"C:\\" + c + ".d\\notes", "notes", "notes", ""},
        {"C:\\a" + c + "\\b" + c + "\\run" + c + "x.e" + c, "run" + c + "x", "run" + c + "x.e" + c,
         ".e" + c},
        {"C:\\dir" + c + "\\", "", "", ""},
    };
    cases.insert(cases.end(), rows.begin(), rows.end());
  }
  // "€" is a character of its own: a "\" after it separates, a "." after it begins an extension.
  for (const Text& e : test::kEuroBesideSecondByteBackslash) {
    // The character must not be taken as a lead byte: the backslash or dot after it still counts.
    const std::vector<PathCase> rows = {
        {"C:\\tools" + e + "\\Orvendal.exe", "Orvendal", "Orvendal.exe", ".exe"},
        {"C:\\" + e + "时间\\" + e + "\\a" + e + ".exe", "a" + e, "a" + e + ".exe", ".exe"},
        {"C:\\dir\\ab" + e, "ab" + e, "ab" + e, ""},
        {"C:\\dir\\ab" + e + ".x" + e, "ab" + e, "ab" + e + ".x" + e, ".x" + e},
        {"C:\\dir" + e + "\\", "", "", ""},
        {e + ".d\\notes", "notes", "notes", ""},
    };
    cases.insert(cases.end(), rows.begin(), rows.end());
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Paths, PathTitleAndExtension, ::testing::ValuesIn(pathCases()));

// With null pointers from the shell, both flag values and the extension give empty text.
TEST(FileTitle, NullPointerFromTheShellIsTheEmptyText) {
  FakeShell shell;
  shell.nullPointers = true;
  EXPECT_EQ(fileTitleOfPath(shell, "C:\\dir\\report.txt"), "");
  EXPECT_EQ(fileTitleOfPath(shell, "C:\\dir\\report.txt", true), "");
  EXPECT_EQ(extensionOfPath(shell, "C:\\dir\\report.txt"), "");
}

TEST(FileTitle, LooksForTheExtensionInTheLastComponentOnly) {
  FakeShell shell;
  fileTitleOfPath(shell, "C:\\old.d\\notes");
  // Only the last component, notes, reaches the extension query, so the .d of its folder is never
  // seen.
  EXPECT_THAT(shell.extensionQueries, ElementsAre("notes"));
}

TEST(FileTitle, PathEndingInBackslashIsNotSearchedForAnExtension) {
  FakeShell shell;
  fileTitleOfPath(shell, "C:\\dir.x\\");
  // A trailing backslash leaves an empty last component, so the shell is not asked at all.
  EXPECT_THAT(shell.extensionQueries, IsEmpty());
}

struct FolderCase {
  int32_t kind;
  const char* call;
};

class SpecialFolderKinds : public ::testing::TestWithParam<FolderCase> {};

// Every kind goes to its own system call and gets "\" appended to the folder it names.
TEST_P(SpecialFolderKinds, AskTheirOwnCallAndEndInBackslash) {
  FakeShell shell;
  const FolderAnswer answer{true, "X:\\Folder"};
  // Every source gives the same text, so the result alone cannot tell kinds apart. The recorded
  // call list can, and it must hold exactly one call.
  for (int csidl : {0x02, 0x05, 0x06, 0x07, 0x0B, 0x10, 0x14, 0x1A, 0x20}) shell.specialFolders[csidl] = answer;
  shell.windows = shell.system = shell.temp = answer;

  EXPECT_EQ(specialFolderPath(shell, GetParam().kind), "X:\\Folder\\");
  EXPECT_THAT(shell.folderCalls, ElementsAre(GetParam().call));
}

// Kind 0 and kind 3 both ask for 0x10, the same entry the test below expects when the kind is
// omitted.
INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFolderKinds,
                         ::testing::Values(FolderCase{1, "SHGetSpecialFolderPathW 0x05"},
                                           FolderCase{2, "SHGetSpecialFolderPathW 0x06"},
                                           FolderCase{3, "SHGetSpecialFolderPathW 0x10"},
                                           FolderCase{4, "SHGetSpecialFolderPathW 0x14"},
                                           FolderCase{5, "SHGetSpecialFolderPathW 0x0B"},
                                           FolderCase{6, "SHGetSpecialFolderPathW 0x02"},
                                           FolderCase{7, "SHGetSpecialFolderPathW 0x07"},
                                           FolderCase{8, "SHGetSpecialFolderPathW 0x1A"},
                                           FolderCase{9, "GetWindowsDirectoryW"},
                                           FolderCase{10, "GetSystemDirectoryW"},
                                           FolderCase{11, "GetTempPathW"},
                                           FolderCase{12, "SHGetSpecialFolderPathW 0x20"},
                                           FolderCase{0, "SHGetSpecialFolderPathW 0x10"}));

TEST(SpecialFolder, OmittedKindIsTheDesktop) {
  FakeShell shell;
  shell.specialFolders[0x10] = {true, "C:\\Users\\me\\Desktop"};
  EXPECT_EQ(specialFolderPath(shell), "C:\\Users\\me\\Desktop\\");
}

TEST(SpecialFolder, KindsOutsideTheTableCallNothing) {
  // 0x10 counts as a kind outside the table even though it is the desktop's folder number.
  // Thirteen, negatives and both int32 limits also give empty text without a call, although
  // answers are set up.
  for (int32_t kind : {-1, 13, -3, 0x10, INT32_MIN, INT32_MAX}) {
    FakeShell shell;
    shell.specialFolders[0x10] = shell.windows = {true, "X:\\Folder"};
    EXPECT_EQ(specialFolderPath(shell, kind), "") << kind;
    EXPECT_THAT(shell.folderCalls, IsEmpty()) << kind;
  }
}

struct FolderAnswerCase {
  FolderAnswer answer;
  Text result;
};

class SpecialFolderAnswers : public ::testing::TestWithParam<FolderAnswerCase> {};

// Kind 11 reads the temp answer; a false flag gives empty text even when a path came with it.
TEST_P(SpecialFolderAnswers, BackslashIsAppendedOnlyWhenTheLastCharacterIsNotOne) {
  FakeShell shell;
  shell.temp = GetParam().answer;
  EXPECT_EQ(specialFolderPath(shell, 11), GetParam().result);
}

std::vector<FolderAnswerCase> folderAnswerCases() {
  std::vector<FolderAnswerCase> cases = {
      FolderAnswerCase{{true, "C:\\Temp\\"}, "C:\\Temp\\"},
      FolderAnswerCase{{true, "C:\\Temp"}, "C:\\Temp\\"},
      FolderAnswerCase{{true, "C:\\"}, "C:\\"},
      FolderAnswerCase{{true, "C:\\临时"}, "C:\\临时\\"},
      FolderAnswerCase{{false, "C:\\Temp"}, ""},
      FolderAnswerCase{{false, ""}, ""},
  };
  // A folder whose last character has 0x5C for its second byte still needs its separator.
  for (const Text& c : test::kSecondByteBackslash) {
    // The first and third paths end in a character that is not a separator and gain a backslash;
    // the second already ends in a real one and is kept as it is.
    cases.push_back({{true, "C:\\desk" + c}, "C:\\desk" + c + "\\"});
    cases.push_back({{true, "C:\\desk" + c + "\\"}, "C:\\desk" + c + "\\"});
    cases.push_back({{true, "C:\\" + c + "\\desk"}, "C:\\" + c + "\\desk\\"});
  }
  // A folder ending in "€" gets its separator, and one ending in "€\" already has it.
  for (const Text& e : test::kEuroBesideSecondByteBackslash) {
    // Before the final backslash, '€' is a whole character, so that backslash is recognised and
    // not doubled.
    cases.push_back({{true, "C:\\tools" + e}, "C:\\tools" + e + "\\"});
    cases.push_back({{true, "C:\\tools" + e + "\\"}, "C:\\tools" + e + "\\"});
    cases.push_back({{true, "C:\\" + e + "\\desk"}, "C:\\" + e + "\\desk\\"});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Answers, SpecialFolderAnswers, ::testing::ValuesIn(folderAnswerCases()));

}  // namespace
}  // namespace orv
