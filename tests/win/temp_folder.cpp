#include "temp_folder.h"

#include <filesystem>

#include "platform/win32/win32.h"

namespace orv::test {

TempFolder::TempFolder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  wchar_t unique[MAX_PATH];
  GetTempFileNameW(temp, L"orv", 0, unique);  // creates a file of that name; a folder replaces it
  DeleteFileW(unique);
  CreateDirectoryW(unique, nullptr);
  path_ = narrow(unique);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(widen(path_)), ignored);
}

Text TempFolder::file(const Text& name) const { return path_ + "\\" + name; }

}  // namespace orv::test
