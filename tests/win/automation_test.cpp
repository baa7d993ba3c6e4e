#include <gtest/gtest.h>

#include <memory>

#include "platform/win32/win32.h"
#include "platform/win32/win32_automation.h"
#include "temp_folder.h"

#include <objbase.h>
#include <shlobj.h>
#include <wrl/client.h>

namespace orv {
namespace {

using Microsoft::WRL::ComPtr;

// The runtime initialises COM for the program; these tests do it for themselves.
class AutomationTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
  void TearDown() override { CoUninitialize(); }

  std::unique_ptr<AutomationObject> scriptShell() {
    return automation.createObject("WshShell", "wshom.ocx");
  }

  // A shortcut object for `link`; the shell object that made it is let go at once. Null when
  // either cannot be had.
  std::unique_ptr<AutomationObject> newShortcut(const Text& link) {
    auto shell = scriptShell();
    return shell ? shell->callMethod("CreateShortcut", {link}) : nullptr;
  }

  Win32Automation automation;
};

// What the shell itself reads back from a saved shortcut file.
struct SavedShortcut {
  std::wstring target, arguments, workingDirectory, description, iconFile;
  int iconIndex = -1;
};

bool readShortcut(const Text& path, SavedShortcut& saved) {
  ComPtr<IShellLinkW> link;
  ComPtr<IPersistFile> file;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&link))) ||
      FAILED(link.As(&file)) || FAILED(file->Load(widen(path).c_str(), STGM_READ))) {
    return false;
  }
  wchar_t text[MAX_PATH] = {};
  link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
  saved.target = text;
  link->GetArguments(text, MAX_PATH);
  saved.arguments = text;
  link->GetWorkingDirectory(text, MAX_PATH);
  saved.workingDirectory = text;
  link->GetDescription(text, MAX_PATH);
  saved.description = text;
  link->GetIconLocation(text, MAX_PATH, &saved.iconIndex);
  saved.iconFile = text;
  return true;
}

TEST_F(AutomationTest, ScriptShellWritesAShortcutWithEveryPropertyAsGiven) {
  test::TempFolder folder;
  const Text link = folder.file("Kelvaro(自动).lnk");
  const Text target = "C:\\windows\\system32\\notepad.exe";

  auto shortcut = newShortcut(link);
  ASSERT_NE(shortcut, nullptr);

  EXPECT_TRUE(shortcut->writeProperty("TargetPath", target));
  EXPECT_TRUE(shortcut->writeProperty("WorkingDirectory", "C:\\windows\\system32\\"));
  EXPECT_TRUE(shortcut->writeProperty("IconLocation", target + ",0"));
  EXPECT_TRUE(shortcut->writeProperty("WindowStyle", 7));
  EXPECT_TRUE(shortcut->writeProperty("Description", "同步时间"));
  EXPECT_TRUE(shortcut->writeProperty("Arguments", "/q"));
  EXPECT_TRUE(shortcut->callMethod("Save"));
  shortcut.reset();

  EXPECT_NE(GetFileAttributesW(widen(link).c_str()), INVALID_FILE_ATTRIBUTES);
  SavedShortcut saved;
  ASSERT_TRUE(readShortcut(link, saved));
  EXPECT_EQ(saved.target, L"C:\\windows\\system32\\notepad.exe");
  EXPECT_EQ(saved.arguments, L"/q");
  EXPECT_EQ(saved.workingDirectory, L"C:\\windows\\system32\\");
  EXPECT_EQ(saved.description, L"同步时间");
  EXPECT_EQ(saved.iconFile, L"C:\\windows\\system32\\notepad.exe");
  EXPECT_EQ(saved.iconIndex, 0);
  // (Wine's shell link file keeps no show command, so "WindowStyle" cannot be read back here.)
}

TEST_F(AutomationTest, EmptyTextsAreWrittenAsEmptyStrings) {
  test::TempFolder folder;
  const Text link = folder.file("empty.lnk");
  auto shortcut = newShortcut(link);
  ASSERT_NE(shortcut, nullptr);
  EXPECT_TRUE(shortcut->writeProperty("TargetPath", "C:\\windows\\notepad.exe"));
  EXPECT_TRUE(shortcut->writeProperty("Arguments", "-x"));
  EXPECT_TRUE(shortcut->writeProperty("Arguments", ""));
  EXPECT_TRUE(shortcut->writeProperty("Description", ""));
  EXPECT_TRUE(shortcut->callMethod("Save"));

  SavedShortcut saved;
  ASSERT_TRUE(readShortcut(link, saved));
  EXPECT_EQ(saved.arguments, L"");
  EXPECT_EQ(saved.description, L"");
}

// Texts cross as code page 936 whatever the system's ANSI code page: the shortcut holds the
// very characters the program meant, in its file name and in its fields. Wine keeps a shortcut's
// target in the ANSI code page alone, so the target holds only characters that 936 and 1252
// share (é, two bytes in one and one in the other); the fields kept in Unicode hold Chinese.
TEST_F(AutomationTest, TextsCrossInTheirCodePage936Meaning) {
  test::TempFolder folder;
  const Text link = folder.file("Caf\xA8\xA6匼.lnk");
  auto shortcut = newShortcut(link);
  ASSERT_NE(shortcut, nullptr);
  EXPECT_TRUE(shortcut->writeProperty("TargetPath", "C:\\Caf\xA8\xA6\\run.exe"));
  EXPECT_TRUE(shortcut->writeProperty("WorkingDirectory", "C:\\Caf\xA8\xA6\\desk匼\\时间\\"));
  EXPECT_TRUE(shortcut->writeProperty("Description", "校准\x80"));
  EXPECT_TRUE(shortcut->callMethod("Save"));
  shortcut.reset();

  const std::wstring wideLink = widen(folder.path()) + L"\\Caf\u00E9\u533C.lnk";
  EXPECT_NE(GetFileAttributesW(wideLink.c_str()), INVALID_FILE_ATTRIBUTES);
  SavedShortcut saved;
  ASSERT_TRUE(readShortcut(link, saved));
  EXPECT_EQ(saved.target, L"C:\\Caf\u00E9\\run.exe");
  EXPECT_EQ(saved.workingDirectory, L"C:\\Caf\u00E9\\desk\u533C\\\u65F6\u95F4\\");
  EXPECT_EQ(saved.description, L"\u6821\u51C6\u20AC");
}

// A text that is no code page 936 has no Unicode form to pass, and the call is not made.
TEST_F(AutomationTest, TextThatIsNoCodePage936FailsTheCall) {
  auto shell = scriptShell();
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->callMethod("CreateShortcut", {"C:\\unsaved\x81.lnk"}), nullptr);
  auto shortcut = shell->callMethod("CreateShortcut", {"C:\\unsaved.lnk"});
  ASSERT_NE(shortcut, nullptr);
  EXPECT_FALSE(shortcut->writeProperty("TargetPath", "C:\\a\x81"));
  EXPECT_TRUE(shortcut->writeProperty("TargetPath", "C:\\a"));
}

TEST_F(AutomationTest, ObjectIsMadeOnlyFromACoclassOfTheTypeLibrary) {
  const struct {
    const char* className;
    const char* library;
  } cases[] = {
      {"NoSuchClass", "wshom.ocx"},
      {"IWshShell", "wshom.ocx"},  // an interface of the library, not a class
      {"", "wshom.ocx"},
      {"WshShell", "orvendal_no_such.tlb"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(automation.createObject(c.className, c.library), nullptr)
        << c.className << " in " << c.library;
  }
  EXPECT_NE(automation.createObject("WshShell", "wshom.ocx"), nullptr);
}

TEST_F(AutomationTest, FailedCallsAndWritesReportFailure) {
  auto shell = scriptShell();
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->callMethod("OrvendalNoSuchMethod", {"x"}), nullptr);
  EXPECT_FALSE(shell->callMethod("OrvendalNoSuchMethod"));
  EXPECT_FALSE(shell->writeProperty("OrvendalNoSuchProperty", "x"));
  EXPECT_FALSE(shell->writeProperty("OrvendalNoSuchProperty", 1));
  auto shortcut = shell->callMethod("CreateShortcut", {"C:\\unsaved.lnk"});
  ASSERT_NE(shortcut, nullptr);
  // A number goes as a number: the same property refuses a text that is none.
  EXPECT_TRUE(shortcut->writeProperty("WindowStyle", 3));
  EXPECT_FALSE(shortcut->writeProperty("WindowStyle", "three"));
  // A call that works but gives a string has no object to return.
  EXPECT_EQ(shell->callMethod("ExpandEnvironmentStrings", {"%WINDIR%"}), nullptr);
}

TEST(Automation, NothingIsMadeWithoutCom) {
  Win32Automation automation;
  EXPECT_EQ(automation.createObject("WshShell", "wshom.ocx"), nullptr);
}

}  // namespace
}  // namespace orv
