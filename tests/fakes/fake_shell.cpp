#include "fake_shell.h"

#include <cstdio>

namespace orv {
namespace {

// The second byte of a two-byte character is never a separator or a dot.
size_t nextCharacter(const Text& path, size_t at) {
  return (beginsTwoByteCharacter(path[at]) && at + 1 < path.size()) ? at + 2 : at + 1;
}

bool isSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

}  // namespace

// A separator starts the last component only when something other than a slash follows it,
// which is why C:\dir\ gives dir\ and C:\ the whole path.
int FakeShell::findFileName(const Text& path) {
  if (nullPointers) return -1;
  size_t start = 0;
  for (size_t at = 0; at < path.size(); at = nextCharacter(path, at)) {
    const bool followedByName = at + 1 < path.size() && path[at + 1] != '\\' && path[at + 1] != '/';
    if (isSeparator(path[at]) && followedByName) start = at + 1;
  }
  return static_cast<int>(start);
}

// The last dot after the last backslash or blank; the terminating NUL when there is none.
int FakeShell::findExtension(const Text& path) {
  extensionQueries.push_back(path);
  if (nullPointers) return -1;
  size_t extension = path.size();
  for (size_t at = 0; at < path.size(); at = nextCharacter(path, at)) {
    if (path[at] == '\\' || path[at] == ' ') extension = path.size();
    else if (path[at] == '.') extension = at;
  }
  return static_cast<int>(extension);
}

FolderAnswer FakeShell::specialFolder(int csidl) {
  char call[40];
  std::snprintf(call, sizeof call, "SHGetSpecialFolderPathW 0x%02X", csidl);
  folderCalls.push_back(call);
  const auto answer = specialFolders.find(csidl);
  return answer == specialFolders.end() ? FolderAnswer{} : answer->second;
}

FolderAnswer FakeShell::windowsDirectory() {
  folderCalls.push_back("GetWindowsDirectoryW");
  return windows;
}

FolderAnswer FakeShell::systemDirectory() {
  folderCalls.push_back("GetSystemDirectoryW");
  return system;
}

FolderAnswer FakeShell::tempPath() {
  folderCalls.push_back("GetTempPathW");
  return temp;
}

bool FakeShell::deleteFile(const Text& path) {
  deletions.push_back(path);
  return files.erase(path) != 0;
}

bool FakeShell::moveFileReplacing(const Text& from, const Text& to) {
  if (movesFail || files.erase(from) == 0) return false;
  files.insert(to);
  moves.push_back(from + " -> " + to);
  return true;
}

}  // namespace orv
