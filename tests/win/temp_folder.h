#pragma once
#include "platform/text.h"

namespace orv::test {

// A fresh folder under the system's temp folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's path, without a trailing backslash, as a code page 936 text.
  const Text& path() const { return path_; }
  // path() + "\" + name.
  Text file(const Text& name) const;

 private:
  Text path_;
};

}  // namespace orv::test
