#pragma once
// A shell that answers from memory: path searches behave like PathFindFileNameW and
// PathFindExtensionW on the Unicode form of code page 936 texts (a two-byte character is never
// a separator or a dot), folders are scripted, files are a set of names.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../platform/shell.h"

namespace orv {

class FakeShell : public Shell {
 public:
  int findFileName(const Text& path) override;
  int findExtension(const Text& path) override;
  FolderAnswer specialFolder(int csidl) override;
  FolderAnswer windowsDirectory() override;
  FolderAnswer systemDirectory() override;
  FolderAnswer tempPath() override;
  Text desktopFolder() override { return desktop; }
  bool fileExists(const Text& path) override { return files.count(path) != 0; }
  bool deleteFile(const Text& path) override;
  bool moveFileReplacing(const Text& from, const Text& to) override;

  // Makes both path searches answer with the null pointer.
  bool nullPointers = false;
  // Answers by CSIDL value; a value not listed fails.
  std::map<int, FolderAnswer> specialFolders;
  FolderAnswer windows, system, temp;
  Text desktop;
  std::set<Text> files;

  // "SHGetSpecialFolderPathW 0x10", "GetWindowsDirectoryW", ... in call order.
  std::vector<std::string> folderCalls;
  std::vector<Text> extensionQueries;
  std::vector<Text> deletions;
  // "FROM -> TO" for every move made.
  std::vector<std::string> moves;
  // Makes every move fail, as one onto a folder or a read-only file does.
  bool movesFail = false;
};

}  // namespace orv
