#include "../../shortcut/shortcut_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../fakes/fake_automation.h"
#include "../fakes/fake_shell.h"
#include "second_byte_backslash.h"

namespace orv {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

const Text kDesktop = "C:\\Users\\me\\Desktop\\";
const Text kTarget = "C:\\Tools\\run.exe";
// A code page 936 character whose second byte is 0x5C, the byte of "\".
const Text kTrailBackslashCharacter = "\xB1\x5C";

std::string textWrite(const std::string& property, const Text& value) {
  return "shortcut." + property + "=\"" + value + "\"";
}

// Everything a successful call does to the automation objects, in order.
std::vector<std::string> fullJournal(const Text& link) {
  return {"create WshShell from wshom.ocx",
          "WshShell.CreateShortcut(\"" + link + "\")",
          "release WshShell",
          textWrite("TargetPath", kTarget),
          textWrite("WorkingDirectory", "C:\\Tools\\"),
          textWrite("IconLocation", "C:\\Tools\\run.exe,0"),
          "shortcut.WindowStyle=0",
          textWrite("Description", ""),
          textWrite("Arguments", "/q"),
          textWrite("Hotkey", ""),
          "shortcut.Save()",
          "release shortcut"};
}

class ShortcutWriter : public ::testing::Test {
 protected:
  ShortcutWriter() { shell.specialFolders[0x10] = {true, "C:\\Users\\me\\Desktop"}; }

  bool write(Text& linkPath, const Text& target = kTarget) {
    return createShortcut(shell, automation, linkPath, target, Text("/q"));
  }

  FakeShell shell;
  FakeAutomation automation;
};

TEST_F(ShortcutWriter, WritesEveryPropertyInOrderThenSaves) {
  Text link = kDesktop + "Kelvaro(自动).lnk";
  EXPECT_TRUE(write(link));
  EXPECT_EQ(link, kDesktop + "Kelvaro(自动).lnk");
  EXPECT_EQ(automation.journal, fullJournal(kDesktop + "Kelvaro(自动).lnk"));
  EXPECT_EQ(automation.liveObjects, 0);
}

TEST_F(ShortcutWriter, GivenOptionsAreWrittenAsGiven) {
  Text link = "Report";
  EXPECT_TRUE(createShortcut(shell, automation, link, kTarget, Text("-x 1"), Text("D:\\i.ico,2"), 3,
                             Text("说明"), Text("Ctrl+Alt+K")));
  EXPECT_THAT(automation.propertyWrites(),
              ElementsAre(textWrite("TargetPath", kTarget), textWrite("WorkingDirectory", "C:\\Tools\\"),
                          textWrite("IconLocation", "D:\\i.ico,2"), "shortcut.WindowStyle=3",
                          textWrite("Description", "说明"), textWrite("Arguments", "-x 1"),
                          textWrite("Hotkey", "Ctrl+Alt+K")));
}

TEST_F(ShortcutWriter, OmittedOptionsAreWrittenEmpty) {
  Text link = "Report";
  EXPECT_TRUE(createShortcut(shell, automation, link, kTarget));
  EXPECT_THAT(automation.propertyWrites(),
              ElementsAre(textWrite("TargetPath", kTarget), textWrite("WorkingDirectory", "C:\\Tools\\"),
                          textWrite("IconLocation", "C:\\Tools\\run.exe,0"), "shortcut.WindowStyle=0",
                          textWrite("Description", ""), textWrite("Arguments", ""), textWrite("Hotkey", "")));
}

// A given icon location, even an empty one, is written as it stands and the target's extension
// is never asked for; an omitted one is derived from that extension.
TEST_F(ShortcutWriter, GivenEmptyIconLocationIsWrittenEmptyWithoutLookingAtTheTarget) {
  Text link = "Report";
  EXPECT_TRUE(createShortcut(shell, automation, link, kTarget, {}, Text()));
  EXPECT_THAT(automation.journal, Contains(textWrite("IconLocation", "")));
  EXPECT_THAT(shell.extensionQueries, Not(Contains(kTarget)));
}

struct LinkCase {
  Text given;
  Text final;
};

class ShortcutLinkPaths : public ShortcutWriter, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ShortcutLinkPaths, LandOnTheDesktopUnderTheirTitle) {
  Text link = GetParam().given;
  const Text expected = kDesktop + GetParam().final;
  shell.files = {expected, kDesktop + "other.lnk"};

  EXPECT_TRUE(write(link));
  EXPECT_EQ(link, expected);
  EXPECT_THAT(automation.journal, Contains("WshShell.CreateShortcut(\"" + expected + "\")"));
  EXPECT_THAT(shell.deletions, ElementsAre(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Links, ShortcutLinkPaths,
    ::testing::Values(LinkCase{"D:\\a\\Report.LNK", "Report.lnk"}, LinkCase{"Report", "Report.lnk"},
                      LinkCase{"Report.LNK", "Report.LNK"}, LinkCase{"Report.lnkx", "Report.lnkx"},
                      LinkCase{"D:\\a\\b.lnk.txt", "b.lnk"}, LinkCase{"D:\\a\\", ".lnk"},
                      LinkCase{"C:\\", ".lnk"}, LinkCase{"D:\\a\\.lnk", ".lnk"}, LinkCase{".lnk", ".lnk"},
                      LinkCase{"", ".lnk"}, LinkCase{"Kelvaro(自动).lnk", "Kelvaro(自动).lnk"},
                      LinkCase{"D:\\x\\Kelvaro(自动).lnk", "Kelvaro(自动).lnk"},
                      // No "\" in it: the name is kept whole and only gets the extension.
                      LinkCase{kTrailBackslashCharacter, kTrailBackslashCharacter + ".lnk"},
                      LinkCase{"D:\\a\\" + kTrailBackslashCharacter + "b.LnK", kTrailBackslashCharacter + "b.lnk"}));

// Every character whose second byte is 0x5C, at the end of the desktop folder, of a folder of the
// link path and of a folder of the target, and inside names: none of them is a separator.
TEST_F(ShortcutWriter, SecondByteBackslashesSeparateNothing) {
  for (const Text& c : test::kSecondByteBackslash) {
    SCOPED_TRACE(c);
    const Text desktop = "C:\\desk" + c + "\\";
    shell.specialFolders[0x10] = {true, "C:\\desk" + c};
    shell.files = {desktop + "Re" + c + "port.lnk"};
    shell.deletions.clear();
    automation.journal.clear();
    Text link = "D:\\a" + c + "\\Re" + c + "port";
    const Text target = "C:\\Tools" + c + "\\run" + c + ".exe";

    EXPECT_TRUE(write(link, target));
    EXPECT_EQ(link, desktop + "Re" + c + "port.lnk");
    EXPECT_THAT(shell.deletions, ElementsAre(link));
    EXPECT_THAT(automation.journal, Contains("WshShell.CreateShortcut(\"" + link + "\")"));
    EXPECT_THAT(automation.propertyWrites(),
                testing::IsSupersetOf({textWrite("TargetPath", target),
                                       textWrite("WorkingDirectory", "C:\\Tools" + c + "\\"),
                                       textWrite("IconLocation", target + ",0")}));
  }
}

// A bare name would land, and delete what stands under it, in the current folder.
TEST_F(ShortcutWriter, WithoutDesktopFolderNothingIsDeletedOrWritten) {
  shell.specialFolders.clear();
  shell.files = {"Report.lnk", "D:\\a\\Report.lnk"};
  Text link = "D:\\a\\Report.LNK";
  EXPECT_FALSE(write(link));
  EXPECT_EQ(link, "");
  EXPECT_THAT(shell.deletions, IsEmpty());
  EXPECT_THAT(automation.journal, IsEmpty());
  EXPECT_EQ(automation.liveObjects, 0);
}

TEST_F(ShortcutWriter, NothingIsDeletedWhenNoFileStandsAtTheLink) {
  shell.files = {"D:\\a\\Report.lnk", "Report.lnk"};
  Text link = "D:\\a\\Report.lnk";
  EXPECT_TRUE(write(link));
  EXPECT_THAT(shell.deletions, IsEmpty());
}

struct TargetCase {
  Text target;
  Text workingDirectory;
  Text iconLocation;
};

class ShortcutTargets : public ShortcutWriter, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(ShortcutTargets, GiveWorkingDirectoryAndIcon) {
  Text link = "Report";
  EXPECT_TRUE(write(link, GetParam().target));
  EXPECT_THAT(automation.propertyWrites(),
              testing::IsSupersetOf({textWrite("TargetPath", GetParam().target),
                                     textWrite("WorkingDirectory", GetParam().workingDirectory),
                                     textWrite("IconLocation", GetParam().iconLocation)}));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ShortcutTargets,
    ::testing::Values(
        TargetCase{"C:\\Tools\\run.exe", "C:\\Tools\\", "C:\\Tools\\run.exe,0"},
        TargetCase{"C:\\Tools\\run", "C:\\Tools\\", "SHELL32.dll,4"},
        TargetCase{"\\run.exe", "\\", "\\run.exe,0"},
        TargetCase{"\\\\server\\share\\run.exe", "\\\\server\\share\\", "\\\\server\\share\\run.exe,0"},
        TargetCase{"C:\\Tools\\", "C:\\", "SHELL32.dll,4"},
        TargetCase{"C:\\old.d\\run", "C:\\old.d\\", "SHELL32.dll,4"},
        TargetCase{"C:\\a\\\\b\\run.exe", "C:\\a\\\\b\\", "C:\\a\\\\b\\run.exe,0"},
        TargetCase{"C:\\Tools\\" + kTrailBackslashCharacter + "run.exe", "C:\\Tools\\",
                   "C:\\Tools\\" + kTrailBackslashCharacter + "run.exe,0"},
        TargetCase{"C:\\程序\\校准.exe", "C:\\程序\\", "C:\\程序\\校准.exe,0"}));

// One row per way the writer can end early or despite a refusal: what it returns and exactly
// what happened to the automation objects on the way.
struct FailureCase {
  const char* name;
  Text target;
  std::string failingStep;
  bool result;
  std::vector<std::string> journal;
};

std::vector<FailureCase> failureCases() {
  const Text link = kDesktop + "Report.lnk";
  const std::vector<std::string> all = fullJournal(link);
  std::vector<FailureCase> cases = {
      {"TargetWithoutFolder", "run.exe", "", false, {}},
      {"EmptyTarget", "", "", false, {}},
      {"TargetWhoseOnly0x5CIsInsideACharacter", kTrailBackslashCharacter + "run.exe", "", false, {}},
      {"ShellObjectMissing", kTarget, "create", false, {all[0]}},
      {"CreateShortcutFails", kTarget, "CreateShortcut", false, {all[0], all[1], all[2]}},
      {"TargetPathRefused", kTarget, "TargetPath", false, {all[0], all[1], all[2], all[3], "release shortcut"}},
      {"SaveFails", kTarget, "Save", true, all},
  };
  for (const char* property :
       {"WorkingDirectory", "IconLocation", "WindowStyle", "Description", "Arguments", "Hotkey"}) {
    cases.push_back({property, kTarget, property, true, all});
  }
  return cases;
}

class ShortcutWriterFailures : public ShortcutWriter, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ShortcutWriterFailures, EndWithTheirResultHavingDeletedTheOldFileAndReleasedEveryObject) {
  const FailureCase& c = GetParam();
  shell.files = {kDesktop + "Report.lnk"};
  if (!c.failingStep.empty()) automation.failing = {c.failingStep};

  Text link = "D:\\a\\Report";
  EXPECT_EQ(write(link, c.target), c.result);
  EXPECT_EQ(link, kDesktop + "Report.lnk");
  EXPECT_THAT(shell.files, IsEmpty());
  EXPECT_EQ(automation.journal, c.journal);
  EXPECT_EQ(automation.liveObjects, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ShortcutWriterFailures, ::testing::ValuesIn(failureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
