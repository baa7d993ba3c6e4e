#include "win32_shell.h"

#include "system_function.h"
#include "win32.h"

#include <shlobj.h>
#include <shlwapi.h>

namespace orv {
namespace {

SystemFunction<decltype(&::PathFindFileNameW)> pathFindFileName{"shlwapi.dll", "PathFindFileNameW"};
SystemFunction<decltype(&::PathFindExtensionW)> pathFindExtension{"shlwapi.dll",
                                                                  "PathFindExtensionW"};
SystemFunction<decltype(&::SHGetSpecialFolderPathW)> getSpecialFolderPath{
    "", "SHGetSpecialFolderPathW"};
SystemFunction<decltype(&::GetWindowsDirectoryW)> getWindowsDirectory{"kernel32.dll",
                                                                      "GetWindowsDirectoryW"};
SystemFunction<decltype(&::GetSystemDirectoryW)> getSystemDirectory{"kernel32",
                                                                    "GetSystemDirectoryW"};
SystemFunction<decltype(&::GetTempPathW)> getTempPath{"kernel32.dll", "GetTempPathW"};

constexpr UINT kFolderBufferSize = 260;

// The folder functions write into 260 characters. A folder counts only when code page 936 holds
// it exactly, in at most the 259 bytes (and a NUL) that the program keeps for a folder.
struct FolderBuffer {
  wchar_t characters[kFolderBufferSize] = {};
  FolderAnswer answer(bool ok) const {
    if (!ok) return {};
    const std::optional<Text> folder = narrowExactly(characters, kFolderBufferSize - 1);
    return folder ? FolderAnswer{true, *folder} : FolderAnswer{};
  }
};

// A length-returning folder function succeeded when it wrote a path that fits its buffer.
bool wroteFolder(UINT length) { return length > 0 && length < kFolderBufferSize; }

// The shell's search runs on the path's Unicode form, where no character can pass for a "\";
// the offset it finds is given back in bytes of the 936 text. A text that is no 936 has none.
template <typename Search>
int byteOffsetOfSearch(const Text& path, Search search) {
  const std::optional<std::wstring> wide = widenExactly(path);
  if (!wide) return -1;
  const wchar_t* found = search(wide->c_str());
  if (!found) return -1;
  return static_cast<int>(narrow(std::wstring_view(wide->c_str(), found - wide->c_str())).size());
}

}  // namespace

int Win32Shell::findFileName(const Text& path) {
  return byteOffsetOfSearch(path, [](const wchar_t* wide) { return pathFindFileName(wide); });
}

int Win32Shell::findExtension(const Text& path) {
  return byteOffsetOfSearch(path, [](const wchar_t* wide) { return pathFindExtension(wide); });
}

FolderAnswer Win32Shell::specialFolder(int csidl) {
  FolderBuffer buffer;
  return buffer.answer(getSpecialFolderPath(nullptr, buffer.characters, csidl, FALSE) != FALSE);
}

FolderAnswer Win32Shell::windowsDirectory() {
  FolderBuffer buffer;
  return buffer.answer(wroteFolder(getWindowsDirectory(buffer.characters, kFolderBufferSize)));
}

FolderAnswer Win32Shell::systemDirectory() {
  FolderBuffer buffer;
  return buffer.answer(wroteFolder(getSystemDirectory(buffer.characters, kFolderBufferSize)));
}

FolderAnswer Win32Shell::tempPath() {
  FolderBuffer buffer;
  return buffer.answer(wroteFolder(getTempPath(kFolderBufferSize, buffer.characters)));
}

Text Win32Shell::desktopFolder() {
  const FolderAnswer desktop = specialFolder(CSIDL_DESKTOPDIRECTORY);
  return desktop.ok ? withFinalBackslash(desktop.path) : Text();
}

// The attributes of the name itself: unlike a search, they never take "?" or "*" for a pattern
// that some other file matches.
bool Win32Shell::fileExists(const Text& path) {
  const std::optional<std::wstring> wide = widenExactly(path);
  return wide && !wide->empty() && GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32Shell::deleteFile(const Text& path) {
  const std::optional<std::wstring> wide = widenExactly(path);
  return wide && !wide->empty() && DeleteFileW(wide->c_str()) != FALSE;
}

bool Win32Shell::moveFileReplacing(const Text& from, const Text& to) {
  const std::optional<std::wstring> wideFrom = widenExactly(from);
  const std::optional<std::wstring> wideTo = widenExactly(to);
  return wideFrom && wideTo && !wideFrom->empty() && !wideTo->empty() &&
         MoveFileExW(wideFrom->c_str(), wideTo->c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

}  // namespace orv
