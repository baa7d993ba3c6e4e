#include "../../shortcut/executable_path.h"

#include <algorithm>
#include <functional>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../../shortcut/shortcut_trigger.h"
#include "../fakes/fake_automation.h"
#include "../fakes/fake_process_query.h"
#include "../fakes/fake_shell.h"
#include "second_byte_backslash.h"

namespace orv {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::NiceMock;
using ::testing::Return;

constexpr WindowHandle kStartWindow = 0x10022;

// Only the window handle and the processing of pending events are used here; the latter is
// written into the process journal so its place among the opens and closes shows.
class MockUi : public Ui {
 public:
  explicit MockUi(std::vector<std::string>& journal) {
    ON_CALL(*this, windowHandle(WindowId::startWindow)).WillByDefault(Return(kStartWindow));
    ON_CALL(*this, processEvents()).WillByDefault([&journal] { journal.push_back("processEvents"); });
  }
  MOCK_METHOD(void, setCaption, (WindowId, ControlId, const Text&), (override));
  MOCK_METHOD(void, setWindowVisible, (WindowId, bool), (override));
  MOCK_METHOD(void, setFrameVisible, (WindowId, ControlId, bool), (override));
  MOCK_METHOD(bool, isWindowLoaded, (WindowId), (override));
  MOCK_METHOD(bool, loadWindow, (WindowId, WindowId, bool), (override));
  MOCK_METHOD(void, destroyWindow, (WindowId), (override));
  MOCK_METHOD(WindowHandle, windowHandle, (WindowId), (override));
  MOCK_METHOD(void, processEvents, (), (override));
  MOCK_METHOD(DatagramControl&, datagram, (WindowId, ControlId), (override));
};

class ExecutablePath : public ::testing::Test {
 protected:
  Text pathOfStartWindow() { return executablePathOfWindow(processes, ui, kStartWindow); }

  FakeProcessQuery processes;
  NiceMock<MockUi> ui{processes.calls};
};

// One row per outcome: what is opened and closed, and where pending events are processed.
struct OutcomeCase {
  const char* name;
  uint32_t processId;
  ProcessQuery::ProcessHandle handle;
  bool modulesListed;
  Text result;
  std::vector<std::string> calls;
  bool filteredListingMissing = false;  // a Windows before Vista
};

const Text kExe = "C:\\Program Files\\Orvendal\\Orvendal.exe";

std::vector<OutcomeCase> outcomeCases() {
  return {
      {"NoWindow", 0, 0x1C4, true, "", {"windowProcessId 0x10022"}},
      {"NegativeProcessId", 0x80000000u, 0x1C4, true, "", {"windowProcessId 0x10022"}},
      {"OpenFails", 4242, 0, true, "", {"windowProcessId 0x10022", "openProcess 0x410 4242", "processEvents"}},
      {"OpenGivesNegativeHandle", 4242, 0xFFFFFFFFu, true, "",
       {"windowProcessId 0x10022", "openProcess 0x410 4242", "processEvents"}},
      {"ModulesNotListed", 4242, 0x1C4, false, "",
       {"windowProcessId 0x10022", "openProcess 0x410 4242", "firstModule 0x1C4 3", "closeHandle 0x1C4",
        "processEvents"}},
      {"ModulesListed", 4242, 0x1C4, true, kExe,
       {"windowProcessId 0x10022", "openProcess 0x410 4242", "firstModule 0x1C4 3",
        "moduleFileName 0x1C4 0x400000 256", "processEvents", "closeHandle 0x1C4", "processEvents"}},
      // Without the filtered listing the plain one is asked, and the rest goes on as above.
      {"ModulesListedWithoutFilter", 4242, 0x1C4, true, kExe,
       {"windowProcessId 0x10022", "openProcess 0x410 4242", "firstModule 0x1C4 3",
        "firstModuleWithoutFilter 0x1C4", "moduleFileName 0x1C4 0x400000 256", "processEvents",
        "closeHandle 0x1C4", "processEvents"},
       true},
      {"ModulesNotListedWithoutFilter", 4242, 0x1C4, false, "",
       {"windowProcessId 0x10022", "openProcess 0x410 4242", "firstModule 0x1C4 3",
        "firstModuleWithoutFilter 0x1C4", "closeHandle 0x1C4", "processEvents"},
       true},
  };
}

class ExecutablePathOutcomes : public ExecutablePath, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ExecutablePathOutcomes, OpenCloseAndProcessEventsAsTheOutcomeRequires) {
  const OutcomeCase& c = GetParam();
  processes.processId = c.processId;
  processes.processHandle = c.handle;
  processes.modulesListed = c.modulesListed;
  processes.filteredListingMissing = c.filteredListingMissing;
  processes.fileName = kExe;

  EXPECT_EQ(pathOfStartWindow(), c.result);
  EXPECT_EQ(processes.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Table, ExecutablePathOutcomes, ::testing::ValuesIn(outcomeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct FileNameCase {
  Text moduleFileName;
  Text path;
};

class ModuleFileNames : public ExecutablePath, public ::testing::WithParamInterface<FileNameCase> {};

TEST_P(ModuleFileNames, LoseEveryNtPathPrefix) {
  processes.fileName = GetParam().moduleFileName;
  EXPECT_EQ(pathOfStartWindow(), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Prefixes, ModuleFileNames,
    ::testing::Values(FileNameCase{"\\??\\C:\\Tools\\app.exe", "C:\\Tools\\app.exe"},
                      FileNameCase{"\\??\\C:\\a\\??\\b.exe", "C:\\ab.exe"},
                      FileNameCase{"\\??\\\\??\\C:\\x.exe", "C:\\x.exe"},
                      FileNameCase{"C:\\Tools\\app.exe", "C:\\Tools\\app.exe"},
                      FileNameCase{"C:\\??\\app.exe", "C:app.exe"},
                      FileNameCase{"\\??C:\\app.exe", "\\??C:\\app.exe"},
                      // "\??\" that begins at the second byte of a character is no match.
                      FileNameCase{"C:\\\xB1\\??\\app.exe", "C:\\\xB1\\??\\app.exe"},
                      FileNameCase{"\\??\\C:\\校准\\app.exe", "C:\\校准\\app.exe"},
                      // An exact name is handed on as it is, blanks and all.
                      FileNameCase{Text(512, ' '), Text(512, ' ')},
                      FileNameCase{"", ""}));

// A name that code page 936 cannot hold whole (too long for 255 bytes, or with characters it
// lacks) would name another file: no path instead, whatever text came with it. The handle is
// closed and pending events processed as for any listed module.
TEST_F(ExecutablePath, InexactModuleFileNameGivesNoPath) {
  const Text hangulFolderAsAnsi = "C:\\Tools\\??\\Orvendal.exe";  // "\??\" would join two pieces
  for (const Text& name : {hangulFolderAsAnsi, "C:\\" + Text(252, 'a'), kExe}) {
    SCOPED_TRACE(name);
    processes.calls.clear();
    processes.fileName = name;
    processes.fileNameExact = false;
    EXPECT_EQ(pathOfStartWindow(), "");
    EXPECT_EQ(processes.calls,
              (std::vector<std::string>{"windowProcessId 0x10022", "openProcess 0x410 4242",
                                        "firstModule 0x1C4 3", "moduleFileName 0x1C4 0x400000 256",
                                        "processEvents", "closeHandle 0x1C4", "processEvents"}));
  }
}

TEST_F(ExecutablePath, AsksForTheWindowGiven) {
  executablePathOfWindow(processes, ui, 0xABCDE);
  EXPECT_EQ(processes.calls.front(), "windowProcessId 0xABCDE");
}

class CreateShortcutPress : public ::testing::Test {
 protected:
  CreateShortcutPress() {
    shell.desktop = kDesktop;
    shell.files = {kExe};
    shell.specialFolders[0x10] = {true, "C:\\Users\\me\\Desktop"};
    automation.onSave = [this](const Text& linkPath) { shell.files.insert(linkPath); };
  }

  void press() { ShortcutTrigger(ui, shell, automation, processes).onCreateShortcutPressed(1, 0); }

  const Text kDesktop = "C:\\Users\\me\\Desktop\\";
  const Text kLink = kDesktop + "Kelvaro(自动).lnk";
  // The shortcut is saved under this name first, then moved over kLink.
  const Text kDraft = kLink + ".new.lnk";
  FakeShell shell;
  FakeAutomation automation;
  FakeProcessQuery processes;
  NiceMock<MockUi> ui{processes.calls};
};

TEST_F(CreateShortcutPress, PlacesShortcutToOwnExecutableWithQuietSwitch) {
  processes.fileName = "\\??\\C:\\Program Files\\Orvendal\\Orvendal.exe";
  EXPECT_CALL(ui, windowHandle(WindowId::startWindow));
  press();
  EXPECT_EQ(processes.calls.front(), "windowProcessId 0x10022");
  EXPECT_THAT(automation.journal, Contains("WshShell.CreateShortcut(\"" + kDraft + "\")"));
  EXPECT_THAT(automation.propertyWrites(),
              ElementsAre("shortcut.TargetPath=\"C:\\Program Files\\Orvendal\\Orvendal.exe\"",
                          "shortcut.WorkingDirectory=\"C:\\Program Files\\Orvendal\\\"",
                          "shortcut.IconLocation=\"C:\\Program Files\\Orvendal\\Orvendal.exe,0\"",
                          "shortcut.WindowStyle=0", "shortcut.Description=\"\"", "shortcut.Arguments=\"/q\"",
                          "shortcut.Hotkey=\"\""));
  EXPECT_THAT(shell.files, ElementsAre(kExe, kLink));
}

// Whenever the press cannot place a shortcut to this very program on the desktop it writes
// nothing and deletes nothing: an older shortcut stays as it was.
struct NoShortcutCase {
  const char* name;
  std::function<void(FakeShell&, FakeProcessQuery&)> arrange;
};

class CreateShortcutPressWritesNothing : public CreateShortcutPress,
                                         public ::testing::WithParamInterface<NoShortcutCase> {};

TEST_P(CreateShortcutPressWritesNothing, AndLeavesTheOldShortcut) {
  shell.files.insert(kLink);
  GetParam().arrange(shell, processes);
  const std::set<Text> before = shell.files;
  press();
  EXPECT_EQ(shell.files, before);
  EXPECT_THAT(shell.deletions, IsEmpty());
  EXPECT_THAT(shell.moves, IsEmpty());
  EXPECT_THAT(automation.journal, IsEmpty());
  EXPECT_EQ(automation.liveObjects, 0);
  EXPECT_EQ(processes.opened, processes.closed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CreateShortcutPressWritesNothing,
    ::testing::Values(
        NoShortcutCase{"NoRuntimeDesktopFolder", [](FakeShell& s, FakeProcessQuery&) { s.desktop = ""; }},
        NoShortcutCase{"NoDesktopFolderAtAll",
                       [](FakeShell& s, FakeProcessQuery&) { s.desktop = ""; s.specialFolders.clear(); }},
        NoShortcutCase{"WindowWithoutProcess", [](FakeShell&, FakeProcessQuery& p) { p.processId = 0; }},
        NoShortcutCase{"ProcessNotOpened", [](FakeShell&, FakeProcessQuery& p) { p.processHandle = 0; }},
        NoShortcutCase{"ModulesNotListed", [](FakeShell&, FakeProcessQuery& p) { p.modulesListed = false; }},
        // The parent folder's name joined to the exe's, after "\??\" left the lossy name.
        NoShortcutCase{"PathNotRepresentableInTheCodePage",
                       [](FakeShell& s, FakeProcessQuery& p) {
                         p.fileName = "C:\\Program Files\\??\\Orvendal.exe";
                         p.fileNameExact = false;
                         s.files.insert("C:\\Program FilesOrvendal.exe");
                       }},
        NoShortcutCase{"PathCutTo255Bytes",
                       [](FakeShell&, FakeProcessQuery& p) {
                         p.fileName = "C:\\" + Text(250, 'd') + "\\Orv";
                         p.fileNameExact = false;
                       }},
        NoShortcutCase{"PathOfNoExistingFile", [](FakeShell& s, FakeProcessQuery&) { s.files.clear(); }},
        NoShortcutCase{"BlanksOfAQueryThatWroteNothing",
                       [](FakeShell&, FakeProcessQuery& p) { p.fileName = Text(512, ' '); }}),
    [](const auto& info) { return std::string(info.param.name); });

// On XP the same shortcut is written, from the listing that XP has.
TEST_F(CreateShortcutPress, PlacesTheSameShortcutWithoutTheFilteredModuleListing) {
  processes.filteredListingMissing = true;
  press();
  EXPECT_THAT(processes.calls, Contains("firstModuleWithoutFilter 0x1C4"));
  EXPECT_THAT(automation.journal, Contains("WshShell.CreateShortcut(\"" + kDraft + "\")"));
  EXPECT_THAT(automation.propertyWrites(), Contains("shortcut.TargetPath=\"" + kExe + "\""));
  EXPECT_THAT(shell.files, ElementsAre(kExe, kLink));
}

// A desktop folder whose last character has 0x5C for its second byte is still a folder: the
// shortcut goes inside it, not beside it under a name that runs into the folder's.
TEST_F(CreateShortcutPress, DesktopEndingInASecondByteBackslashGetsTheShortcutInside) {
  for (const Text& c : test::kSecondByteBackslash) {
    SCOPED_TRACE(c);
    const Text desktop = "C:\\desk" + c + "\\";
    shell.desktop = desktop;
    shell.specialFolders[0x10] = {true, "C:\\desk" + c};
    automation.journal.clear();
    press();
    EXPECT_THAT(automation.journal,
                Contains("WshShell.CreateShortcut(\"" + desktop + "Kelvaro(自动).lnk.new.lnk\")"));
    EXPECT_EQ(shell.files.count(desktop + "Kelvaro(自动).lnk"), 1u);
  }
}

TEST_F(CreateShortcutPress, SecondPressReplacesTheFirstShortcut) {
  press();
  press();
  EXPECT_THAT(shell.moves, ElementsAre(kDraft + " -> " + kLink, kDraft + " -> " + kLink));
  EXPECT_THAT(shell.deletions, IsEmpty());
  EXPECT_THAT(shell.files, ElementsAre(kExe, kLink));
  EXPECT_EQ(std::count(automation.journal.begin(), automation.journal.end(), "shortcut.Save()"), 2);
}

}  // namespace
}  // namespace orv
