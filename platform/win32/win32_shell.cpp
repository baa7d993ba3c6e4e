#include "win32_shell.h"

#include "system_function.h"
#include "win32.h"

#include <shlobj.h>
#include <shlwapi.h>

namespace orv {
namespace {

SystemFunction<decltype(&::PathFindFileNameA)> pathFindFileName{"shlwapi.dll", "PathFindFileNameA"};
SystemFunction<decltype(&::PathFindExtensionA)> pathFindExtension{"shlwapi.dll",
                                                                  "PathFindExtensionA"};
SystemFunction<decltype(&::SHGetSpecialFolderPathA)> getSpecialFolderPath{
    "", "SHGetSpecialFolderPathA"};
SystemFunction<decltype(&::GetWindowsDirectoryA)> getWindowsDirectory{"kernel32.dll",
                                                                      "GetWindowsDirectoryA"};
SystemFunction<decltype(&::GetSystemDirectoryA)> getSystemDirectory{"kernel32",
                                                                    "GetSystemDirectoryA"};
SystemFunction<decltype(&::GetTempPathA)> getTempPath{"kernel32.dll", "GetTempPathA"};

constexpr int kFolderBufferSize = 260;

// The folder functions write into 260 blanks; the answer is the text up to the first NUL, or
// all of it when the function wrote none.
struct FolderBuffer {
  Text bytes = Text(kFolderBufferSize, ' ');
  char* data() { return bytes.data(); }
  FolderAnswer answer(bool ok) const { return {ok, bytes.substr(0, bytes.find('\0'))}; }
};

int offsetIn(const Text& path, const char* pointer) {
  return pointer ? static_cast<int>(pointer - path.c_str()) : -1;
}

}  // namespace

int Win32Shell::findFileName(const Text& path) {
  return offsetIn(path, pathFindFileName(path.c_str()));
}

int Win32Shell::findExtension(const Text& path) {
  return offsetIn(path, pathFindExtension(path.c_str()));
}

FolderAnswer Win32Shell::specialFolder(int csidl) {
  FolderBuffer buffer;
  return buffer.answer(getSpecialFolderPath(nullptr, buffer.data(), csidl, FALSE) != FALSE);
}

FolderAnswer Win32Shell::windowsDirectory() {
  FolderBuffer buffer;
  return buffer.answer(getWindowsDirectory(buffer.data(), kFolderBufferSize) > 0);
}

FolderAnswer Win32Shell::systemDirectory() {
  FolderBuffer buffer;
  return buffer.answer(getSystemDirectory(buffer.data(), kFolderBufferSize) > 0);
}

FolderAnswer Win32Shell::tempPath() {
  FolderBuffer buffer;
  return buffer.answer(getTempPath(kFolderBufferSize, buffer.data()) > 0);
}

Text Win32Shell::desktopFolder() {
  const FolderAnswer desktop = specialFolder(CSIDL_DESKTOPDIRECTORY);
  if (!desktop.ok) return {};
  // The last byte alone decides, as everywhere the program tests for a trailing backslash.
  return desktop.path.ends_with('\\') ? desktop.path : desktop.path + '\\';
}

bool Win32Shell::fileExists(const Text& path) {
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  // A wildcard path names no file itself but exists when anything matches it.
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

bool Win32Shell::deleteFile(const Text& path) { return DeleteFileA(path.c_str()) != FALSE; }

}  // namespace orv
