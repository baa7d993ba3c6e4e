#pragma once
#include "text.h"

namespace orv {

// Shell, path and file operations, each one Windows function bound by name. Folder answers are
// the raw text the function wrote (up to its NUL) with a success flag; callers add the backslash.
struct FolderAnswer {
  bool ok = false;
  Text path;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // The byte offset in `path` at which PathFindFileNameA / PathFindExtensionA point;
  // -1 for a null pointer.
  virtual int findFileName(const Text& path) = 0;
  virtual int findExtension(const Text& path) = 0;
  virtual FolderAnswer specialFolder(int csidl) = 0;  // SHGetSpecialFolderPathA, create FALSE
  virtual FolderAnswer windowsDirectory() = 0;        // GetWindowsDirectoryA(buffer, 260)
  virtual FolderAnswer systemDirectory() = 0;         // GetSystemDirectoryA(buffer, 260)
  virtual FolderAnswer tempPath() = 0;                // GetTempPathA(260, buffer)
  // The runtime's own desktop folder: the user's desktop directory ending in "\", "" on failure.
  virtual Text desktopFolder() = 0;
  virtual bool fileExists(const Text& path) = 0;
  virtual bool deleteFile(const Text& path) = 0;
};

}  // namespace orv
