#pragma once
#include "text.h"

namespace orv {

// Shell, path and file operations, each one Windows function bound by name. Paths are code page
// 936 texts whatever the system's own code page. Folder answers are the folder the function
// wrote, in code page 936, with a success flag: a folder that 936 cannot hold exactly, in at most
// 259 bytes, counts as a failure. Callers add the backslash.
struct FolderAnswer {
  bool ok = false;
  Text path;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // The byte offset in `path` of the character at which PathFindFileNameW / PathFindExtensionW
  // point in its Unicode form; -1 for a null pointer or a text that is no code page 936.
  virtual int findFileName(const Text& path) = 0;
  virtual int findExtension(const Text& path) = 0;
  virtual FolderAnswer specialFolder(int csidl) = 0;  // SHGetSpecialFolderPathW, create FALSE
  virtual FolderAnswer windowsDirectory() = 0;        // GetWindowsDirectoryW(buffer, 260)
  virtual FolderAnswer systemDirectory() = 0;         // GetSystemDirectoryW(buffer, 260)
  virtual FolderAnswer tempPath() = 0;                // GetTempPathW(260, buffer)
  // The runtime's own desktop folder: the user's desktop directory ending in "\", "" on failure.
  virtual Text desktopFolder() = 0;
  // Whether a file or folder of exactly this name exists: "?" and "*" are never patterns.
  virtual bool fileExists(const Text& path) = 0;
  virtual bool deleteFile(const Text& path) = 0;
  // Gives the file `from` the name `to` in one step, replacing a file of that name
  // (MoveFileExW, MOVEFILE_REPLACE_EXISTING); on failure both stay as they were.
  virtual bool moveFileReplacing(const Text& from, const Text& to) = 0;
};

}  // namespace orv
