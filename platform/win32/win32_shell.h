#pragma once
#include "../shell.h"

namespace orv {

// Path, folder and file functions of the system. Every call goes through the Unicode ("W")
// functions, whatever the system's ANSI code page: texts of code page 936 go in converted
// exactly, and folders come back only when 936 holds them exactly. The path and folder
// functions are bound by name.
class Win32Shell final : public Shell {
 public:
  int findFileName(const Text& path) override;
  int findExtension(const Text& path) override;
  FolderAnswer specialFolder(int csidl) override;
  FolderAnswer windowsDirectory() override;
  FolderAnswer systemDirectory() override;
  FolderAnswer tempPath() override;
  Text desktopFolder() override;
  bool fileExists(const Text& path) override;
  bool deleteFile(const Text& path) override;
  bool moveFileReplacing(const Text& from, const Text& to) override;
};

}  // namespace orv
