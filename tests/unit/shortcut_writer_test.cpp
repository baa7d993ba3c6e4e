#include "../../shortcut/shortcut_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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

// Where the new shortcut is saved before it takes the place of `link`.
Text draftOf(const Text& link) { return link + ".new.lnk"; }

std::string moveOver(const Text& link) { return draftOf(link) + " -> " + link; }

std::string createShortcutCall(const Text& link) {
  return "WshShell.CreateShortcut(\"" + draftOf(link) + "\")";
}

// Everything a successful call does to the automation objects, in order.
std::vector<std::string> fullJournal(const Text& link) {
  return {"create WshShell from wshom.ocx",
          createShortcutCall(link),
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
  ShortcutWriter() {
    shell.specialFolders[0x10] = {true, "C:\\Users\\me\\Desktop"};
    automation.onSave = [this](const Text& path) { shell.files.insert(path); };
  }

  bool write(Text& linkPath, const Text& target = kTarget) {
    return createShortcut(shell, automation, linkPath, target, Text("/q"));
  }

  FakeShell shell;
  FakeAutomation automation;
};

TEST_F(ShortcutWriter, WritesEveryPropertyInOrderThenSavesAndMovesTheShortcutInPlace) {
  const Text final = kDesktop + "Kelvaro(自动).lnk";
  Text link = final;
  EXPECT_TRUE(write(link));
  EXPECT_EQ(link, final);
  EXPECT_EQ(automation.journal, fullJournal(final));
  EXPECT_EQ(automation.liveObjects, 0);
  EXPECT_THAT(shell.moves, ElementsAre(moveOver(final)));
  EXPECT_THAT(shell.files, ElementsAre(final));
  EXPECT_THAT(shell.deletions, IsEmpty());
}

// A draft that an interrupted run left behind goes before a shortcut object is made for its path.
TEST_F(ShortcutWriter, LeftoverDraftIsRemovedBeforeTheNewShortcutIsMade) {
  const Text final = kDesktop + "Kelvaro(自动).lnk";
  shell.files = {final, draftOf(final)};
  Text link = final;
  EXPECT_TRUE(write(link));
  EXPECT_THAT(shell.deletions, ElementsAre(draftOf(final)));
  EXPECT_THAT(shell.moves, ElementsAre(moveOver(final)));
  EXPECT_THAT(shell.files, ElementsAre(final));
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
  EXPECT_THAT(automation.journal, Contains(createShortcutCall(expected)));
  EXPECT_THAT(shell.moves, ElementsAre(moveOver(expected)));
  EXPECT_EQ(shell.files, (std::set<Text>{expected, kDesktop + "other.lnk"}));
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
                      LinkCase{"D:\\a\\" + kTrailBackslashCharacter + "b.LnK", kTrailBackslashCharacter + "b.lnk"},
                      // "€" ends a folder whose "\" still separates.
                      LinkCase{"D:\\tools€\\Report", "Report.lnk"}, LinkCase{"D:\\€\\€.lnk", "€.lnk"},
                      LinkCase{"€", "€.lnk"}));

// Every character whose second byte is 0x5C, and "€" beside them, at the end of the desktop
// folder, of a folder of the link path and of a folder of the target, and inside names: the
// first are never separators, and a "\" after "€" always is one.
TEST_F(ShortcutWriter, TwoByteCharactersSeparateNothingAndTheEuroSignLeavesSeparatorsAlone) {
  std::vector<Text> characters(test::kSecondByteBackslash.begin(), test::kSecondByteBackslash.end());
  characters.insert(characters.end(), test::kEuroBesideSecondByteBackslash.begin(),
                    test::kEuroBesideSecondByteBackslash.end());
  for (const Text& c : characters) {
    SCOPED_TRACE(c);
    const Text desktop = "C:\\desk" + c + "\\";
    shell.specialFolders[0x10] = {true, "C:\\desk" + c};
    shell.files = {desktop + "Re" + c + "port.lnk"};
    shell.moves.clear();
    automation.journal.clear();
    Text link = "D:\\a" + c + "\\Re" + c + "port";
    const Text target = "C:\\Tools" + c + "\\run" + c + ".exe";

    EXPECT_TRUE(write(link, target));
    EXPECT_EQ(link, desktop + "Re" + c + "port.lnk");
    EXPECT_THAT(shell.moves, ElementsAre(moveOver(link)));
    EXPECT_THAT(automation.journal, Contains(createShortcutCall(link)));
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
  EXPECT_THAT(shell.moves, IsEmpty());
  EXPECT_THAT(automation.journal, IsEmpty());
  EXPECT_EQ(automation.liveObjects, 0);
}

TEST_F(ShortcutWriter, WithoutAnOlderShortcutTheNewOneIsMovedInPlaceAllTheSame) {
  shell.files = {"D:\\a\\Report.lnk", "Report.lnk"};
  Text link = "D:\\a\\Report.lnk";
  EXPECT_TRUE(write(link));
  EXPECT_THAT(shell.deletions, IsEmpty());
  EXPECT_THAT(shell.moves, ElementsAre(moveOver(kDesktop + "Report.lnk")));
  EXPECT_EQ(shell.files, (std::set<Text>{"D:\\a\\Report.lnk", "Report.lnk", kDesktop + "Report.lnk"}));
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
        TargetCase{"C:\\程序\\校准.exe", "C:\\程序\\", "C:\\程序\\校准.exe,0"},
        // "€" (0x80) is one character: the "\" after it ends the folder.
        TargetCase{"C:\\tools€\\Orvendal.exe", "C:\\tools€\\", "C:\\tools€\\Orvendal.exe,0"},
        TargetCase{"C:\\€时间\\Orvendal.exe", "C:\\€时间\\", "C:\\€时间\\Orvendal.exe,0"},
        TargetCase{"C:\\€·—\\Orvendal.exe", "C:\\€·—\\", "C:\\€·—\\Orvendal.exe,0"},
        TargetCase{"C:\\乗€\\€匼\\run€", "C:\\乗€\\€匼\\", "SHELL32.dll,4"},
        TargetCase{"C:\\a\\run.€", "C:\\a\\", "C:\\a\\run.€,0"}));

// One row per way the writer can end early or despite a refusal: what it returns, exactly what
// happened to the automation objects on the way, and whether a saved shortcut took the older
// one's place. Whatever fails, the link path holds one shortcut, old or new, and no draft is left.
struct FailureCase {
  const char* name;
  Text target;
  std::string failingStep;
  bool result;
  std::vector<std::string> journal;
  bool replaced;
  bool draftRemoved = false;
  bool movesFail = false;
};

std::vector<FailureCase> failureCases() {
  const Text link = kDesktop + "Report.lnk";
  const std::vector<std::string> all = fullJournal(link);
  std::vector<FailureCase> cases = {
      {"TargetWithoutFolder", "run.exe", "", false, {}, false},
      {"EmptyTarget", "", "", false, {}, false},
      {"TargetWhoseOnly0x5CIsInsideACharacter", kTrailBackslashCharacter + "run.exe", "", false, {}, false},
      {"ShellObjectMissing", kTarget, "create", false, {all[0]}, false},
      {"CreateShortcutFails", kTarget, "CreateShortcut", false, {all[0], all[1], all[2]}, false},
      {"TargetPathRefused", kTarget, "TargetPath", false, {all[0], all[1], all[2], all[3], "release shortcut"}, false},
      // The fake's failing "Save" leaves part of a draft, as a full disk would.
      {"SaveFails", kTarget, "Save", true, all, false, true},
      {"MoveOverTheOlderShortcutFails", kTarget, "", true, all, false, true, true},
  };
  for (const char* property :
       {"WorkingDirectory", "IconLocation", "WindowStyle", "Description", "Arguments", "Hotkey"}) {
    cases.push_back({property, kTarget, property, true, all, true});
  }
  return cases;
}

class ShortcutWriterFailures : public ShortcutWriter, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ShortcutWriterFailures, KeepTheOlderShortcutUnlessASavedOneReplacesIt) {
  const FailureCase& c = GetParam();
  const Text final = kDesktop + "Report.lnk";
  shell.files = {final};
  shell.movesFail = c.movesFail;
  if (!c.failingStep.empty()) automation.failing = {c.failingStep};

  Text link = "D:\\a\\Report";
  EXPECT_EQ(write(link, c.target), c.result);
  EXPECT_EQ(link, final);
  EXPECT_EQ(automation.journal, c.journal);
  EXPECT_EQ(automation.liveObjects, 0);
  EXPECT_THAT(shell.files, ElementsAre(final));
  EXPECT_EQ(shell.moves, c.replaced ? std::vector<std::string>{moveOver(final)} : std::vector<std::string>{});
  EXPECT_EQ(shell.deletions, c.draftRemoved ? std::vector<Text>{draftOf(final)} : std::vector<Text>{});
}

INSTANTIATE_TEST_SUITE_P(Table, ShortcutWriterFailures, ::testing::ValuesIn(failureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
