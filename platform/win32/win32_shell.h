#pragma once
#include "../shell.h"

namespace orv {

// Path, folder and file functions of the system, on the program's code page 936 texts as they
// are (the "A" functions), with the path and folder functions bound by name.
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
};

}  // namespace orv
