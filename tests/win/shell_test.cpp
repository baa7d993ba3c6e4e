#include <gtest/gtest.h>

#include <functional>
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
  // The A functions read bytes in the process's ANSI code page; the program's paths are code
  // page 936, where 0xB1 0x5C is one character.
  ASSERT_EQ(GetACP(), kTextCodePage) << "Wine runs without the Chinese locale the tests need";
  const PathCase cases[] = {
      {"C:\\a\xB1\x5C" "b.txt", 3, 7},
      {"C:\\d\xB1\x5C.x", 3, 6},
  };
  Win32Shell shell;
  for (const PathCase& c : cases) expectOffsets(shell, c);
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
  char expected[MAX_PATH];
  GetWindowsDirectoryA(expected, MAX_PATH);
  EXPECT_EQ(shell.windowsDirectory().path, expected);
  GetSystemDirectoryA(expected, MAX_PATH);
  EXPECT_EQ(shell.systemDirectory().path, expected);
  GetTempPathA(MAX_PATH, expected);
  EXPECT_EQ(shell.tempPath().path, expected);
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

TEST(Shell, FileExistsWhenAnythingMatches) {
  test::TempFolder folder;
  const Text file = folder.file("present.txt");
  CloseHandle(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  const struct {
    Text path;
    bool exists;
  } cases[] = {
      {file, true},
      {folder.path(), true},
      {folder.path() + "\\", true},
      {folder.file("*.txt"), true},
      {folder.file("pres?nt.*"), true},
      {folder.file("absent.txt"), false},
      {folder.file("*.none"), false},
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
}

}  // namespace
}  // namespace orv
