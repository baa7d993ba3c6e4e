#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/win32/win32.h"
#include "platform/win32/win32_shell.h"
#include "temp_folder.h"

#include <shlobj.h>

namespace orv {
namespace {

struct PathCase {
  const char* path;
  int fileName;
  int extension;
};

void expectOffsets(Win32Shell& shell, const PathCase& c) {
  EXPECT_EQ(shell.findFileName(c.path), c.fileName) << c.path;
  EXPECT_EQ(shell.findExtension(c.path), c.extension) << c.path;
}

TEST(Shell, FileNameAndExtensionOffsets) {
  const PathCase cases[] = {
      {"C:\\dir\\report.txt", 7, 13},
      {"C:\\dir\\archive.tar.gz", 7, 18},  // only the last dot counts
      {"C:\\dir\\readme", 7, 13},          // no extension: the terminating NUL
      {"C:\\old.d\\notes", 9, 14},         // a dot in a folder name is no extension
      {"C:\\dir\\.lnk", 7, 7},
      {"report.txt", 0, 6},
      {"C:\\dir\\", 3, 7},  // the last component of a folder path keeps its backslash
      {"C:\\", 0, 3},       // a drive root is its own last component
      {"", 0, 0},
  };
  Win32Shell shell;
  for (const PathCase& c : cases) expectOffsets(shell, c);
}

TEST(Shell, DoubleByteCharacterEndingInBackslashIsNoSeparator) {
  // The searches run on the Unicode form, so a code page 936 character whose second byte is
  // 0x5C (0xB1 0x5C, 匼 = 0x85 0x5C) separates nothing, whatever the system's ANSI code page.
  const PathCase cases[] = {
      {"C:\\a\xB1\x5C" "b.txt", 3, 7},
      {"C:\\d\xB1\x5C.x", 3, 6},
      {"C:\\desk匼", 3, 9},
      {"C:\\desk匼\\Kelvaro(自动).lnk", 10, 23},
      {"C:\\desk匼\\", 3, 10},
      {"C:\\乗.d\\孿", 8, 10},
  };
  Win32Shell shell;
  for (const PathCase& c : cases) expectOffsets(shell, c);
}

TEST(Shell, TextThatIsNoCodePage936HasNoOffsets) {
  Win32Shell shell;
  expectOffsets(shell, {"C:\\dir\\a\x81", -1, -1});
}

bool isFolder(const Text& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(Shell, EveryFolderTheProgramCanAskForIsFound) {
  struct Case {
    const char* name;
    std::function<FolderAnswer(Shell&)> ask;
  };
  const auto special = [](int csidl) { return [csidl](Shell& s) { return s.specialFolder(csidl); }; };
  const Case cases[] = {
      {"documents", special(CSIDL_PERSONAL)},
      {"favourites", special(CSIDL_FAVORITES)},
      {"desktop", special(CSIDL_DESKTOPDIRECTORY)},
      {"fonts", special(CSIDL_FONTS)},
      {"start menu", special(CSIDL_STARTMENU)},
      {"programs", special(CSIDL_PROGRAMS)},
      {"startup", special(CSIDL_STARTUP)},
      {"application data", special(CSIDL_APPDATA)},
      {"windows", [](Shell& s) { return s.windowsDirectory(); }},
      {"system", [](Shell& s) { return s.systemDirectory(); }},
      {"temp", [](Shell& s) { return s.tempPath(); }},
      {"internet cache", special(CSIDL_INTERNET_CACHE)},
  };
  Win32Shell shell;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FolderAnswer answer = c.ask(shell);
    EXPECT_TRUE(answer.ok);
    EXPECT_TRUE(isFolder(answer.path)) << answer.path;
    // Cut at the NUL: none of the buffer's blanks may follow the path.
    EXPECT_FALSE(answer.path.ends_with(' ')) << answer.path;
  }
}

TEST(Shell, FoldersAreTheSystemsOwnAnswers) {
  Win32Shell shell;
  wchar_t expected[MAX_PATH];
  GetWindowsDirectoryW(expected, MAX_PATH);
  EXPECT_EQ(shell.windowsDirectory().path, narrow(expected));
  GetSystemDirectoryW(expected, MAX_PATH);
  EXPECT_EQ(shell.systemDirectory().path, narrow(expected));
  GetTempPathW(MAX_PATH, expected);
  EXPECT_EQ(shell.tempPath().path, narrow(expected));
}

// The system's temp folder for as long as it lives: GetTempPathW reads it from TMP.
class TempFolderSetting {
 public:
  explicit TempFolderSetting(const std::wstring& folder) {
    wchar_t saved[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"TMP", saved, MAX_PATH);
    if (length > 0 && length < MAX_PATH) saved_ = saved;
    SetEnvironmentVariableW(L"TMP", folder.c_str());
  }
  ~TempFolderSetting() { SetEnvironmentVariableW(L"TMP", saved_ ? saved_->c_str() : nullptr); }
  TempFolderSetting(const TempFolderSetting&) = delete;
  TempFolderSetting& operator=(const TempFolderSetting&) = delete;

 private:
  std::optional<std::wstring> saved_;
};

// A folder answer is the folder itself or none: one that code page 936 cannot hold character for
// character would otherwise come back as "?" or a look-alike and name some other folder.
TEST(Shell, FolderAnswerIsTheFolderExactlyOrNothing) {
  const struct {
    const char* name;
    std::wstring folder;
    std::optional<Text> answer;
  } cases[] = {
      {"ascii", L"C:\\orvendal\\temp\\", Text("C:\\orvendal\\temp\\")},
      {"e acute and a 0x5C second byte", L"C:\\caf\u00E9\u533C\\", Text("C:\\caf\xA8\xA6匼\\")},
      {"euro sign, one byte", L"C:\\tools\u20AC\\", Text("C:\\tools€\\")},
      {"hangul", L"C:\\\uD55C\uAE00\\", std::nullopt},
      {"capital A grave, which a best fit makes A", L"C:\\\u00C0\\", std::nullopt},
      {"one lacking character among many it has", L"C:\\\u65F6\u95F4\uD55C\\", std::nullopt},
      // 129 Chinese characters: 140 characters in all, but 262 bytes in code page 936.
      {"more than 259 bytes", L"C:\\" + std::wstring(129, L'\u65F6') + L"\\", std::nullopt},
  };
  Win32Shell shell;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolderSetting temp(c.folder);
    const FolderAnswer answer = shell.tempPath();
    EXPECT_EQ(answer.ok, c.answer.has_value());
    EXPECT_EQ(answer.path, c.answer.value_or(Text()));
  }
}

TEST(Shell, UnknownFolderNumberFails) {
  Win32Shell shell;
  EXPECT_FALSE(shell.specialFolder(0x7F).ok);
}

TEST(Shell, DesktopFolderEndsInExactlyOneBackslash) {
  Win32Shell shell;
  const FolderAnswer desktop = shell.specialFolder(CSIDL_DESKTOPDIRECTORY);
  ASSERT_TRUE(desktop.ok);
  const Text folder = shell.desktopFolder();
  EXPECT_TRUE(folder.ends_with('\\'));
  EXPECT_FALSE(folder.ends_with("\\\\"));
  EXPECT_EQ(folder.substr(0, desktop.path.size()), desktop.path);
  EXPECT_LE(folder.size(), desktop.path.size() + 1);
}

// Only the name itself counts: "?" and "*" are never patterns that another file could match,
// or a program started as Orvendal한.exe would find its lossy name Orvendal?.exe "existing".
TEST(Shell, FileExistsForTheNameItselfNeverForAPattern) {
  test::TempFolder folder;
  const Text file = folder.file("present.txt");
  CloseHandle(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  // A name whose code page 936 form differs from its ANSI form outside Chinese systems.
  CloseHandle(CreateFileW((widen(folder.path()) + L"\\caf\u00E9\u533C.txt").c_str(), GENERIC_WRITE,
                          0, nullptr, CREATE_NEW, 0, nullptr));
  const struct {
    Text path;
    bool exists;
  } cases[] = {
      {file, true},
      {folder.path(), true},
      {folder.path() + "\\", true},
      {folder.file("caf\xA8\xA6匼.txt"), true},
      {folder.file("*.txt"), false},
      {folder.file("pres?nt.*"), false},
      {folder.file("present.tx?"), false},
      {folder.file("present.txt*"), false},
      {folder.file("caf?匼.txt"), false},
      {folder.file("absent.txt"), false},
      {folder.file("*.none"), false},
      {folder.file("present.txt\x81"), false},  // no code page 936 text
      {"", false},
  };
  Win32Shell shell;
  for (const auto& c : cases) EXPECT_EQ(shell.fileExists(c.path), c.exists) << c.path;
}

TEST(Shell, DeleteFileRemovesAFileAndNothingElse) {
  test::TempFolder folder;
  const Text file = folder.file("doomed.lnk");
  CloseHandle(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  Win32Shell shell;
  EXPECT_TRUE(shell.deleteFile(file));
  EXPECT_FALSE(shell.fileExists(file));
  EXPECT_FALSE(shell.deleteFile(file));
  EXPECT_FALSE(shell.deleteFile(folder.path()));
  EXPECT_TRUE(shell.fileExists(folder.path()));

  const std::wstring wideName = widen(folder.path()) + L"\\caf\u00E9\u533C.lnk";
  CloseHandle(CreateFileW(wideName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  EXPECT_TRUE(shell.deleteFile(folder.file("caf\xA8\xA6匼.lnk")));
  EXPECT_EQ(GetFileAttributesW(wideName.c_str()), INVALID_FILE_ATTRIBUTES);
}

void writeFile(const Text& path, const std::string& content) {
  const HANDLE file = CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                  nullptr);
  DWORD written = 0;
  WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
}

// What the file holds, or nothing when it cannot be opened.
std::optional<std::string> fileContent(const Text& path) {
  const HANDLE file = CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  char buffer[64];
  DWORD read = 0;
  ReadFile(file, buffer, sizeof buffer, &read, nullptr);
  CloseHandle(file);
  return std::string(buffer, read);
}

TEST(Shell, MoveFileReplacingPutsTheFileInTheOlderOnesPlace) {
  test::TempFolder folder;
  // Names whose code page 936 form is no ANSI name outside Chinese systems.
  const Text draft = folder.file("caf\xA8\xA6匼.lnk.new.lnk");
  const Text link = folder.file("caf\xA8\xA6匼.lnk");
  writeFile(draft, "new");
  writeFile(link, "old");
  Win32Shell shell;
  EXPECT_TRUE(shell.moveFileReplacing(draft, link));
  EXPECT_EQ(fileContent(link), "new");
  EXPECT_EQ(fileContent(draft), std::nullopt);

  // With nothing to move, or onto a folder, both stay as they were.
  EXPECT_FALSE(shell.moveFileReplacing(draft, link));
  EXPECT_EQ(fileContent(link), "new");
  writeFile(draft, "newer");
  EXPECT_FALSE(shell.moveFileReplacing(draft, folder.path()));
  EXPECT_EQ(fileContent(draft), "newer");
  EXPECT_FALSE(shell.moveFileReplacing(draft, folder.file("a\x81")));  // no code page 936 text
  EXPECT_FALSE(shell.moveFileReplacing(draft, ""));
  EXPECT_EQ(fileContent(draft), "newer");

  EXPECT_TRUE(shell.moveFileReplacing(draft, folder.file("fresh.lnk")));
  EXPECT_EQ(fileContent(folder.file("fresh.lnk")), "newer");
}

}  // namespace
}  // namespace orv
