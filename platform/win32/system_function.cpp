#include "system_function.h"

#include <cwctype>
#include <vector>

#include "fatal_report.h"

namespace orv {
namespace {

// Where a function is searched for when no library is named, in this order.
constexpr const char* kFallbackLibraries[] = {"Kernel32.dll", "Gdi32.dll",  "User32.dll",
                                              "Advapi32.dll", "Mpr.dll",    "Shell32.dll"};

// The libraries loaded for binding, each once whatever the case of its name, kept until the
// runtime releases them at exit.
class BoundLibraries {
 public:
  HMODULE load(const Text& library) {
    std::wstring key = widen(library);
    for (wchar_t& c : key) c = static_cast<wchar_t>(std::towlower(c));
    for (const Entry& entry : loaded_) {
      if (entry.key == key) return entry.module;
    }
    // A full path keeps a planted copy in the current or the executable's folder from being
    // taken for the system's own library; the system adds ".dll" to a name without extension.
    const std::wstring path = systemFilePath(library);
    if (path.empty()) return nullptr;
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module) loaded_.push_back({std::move(key), module});
    return module;
  }

  void releaseAll() {
    for (const Entry& entry : loaded_) FreeLibrary(entry.module);
    loaded_.clear();
    ++generation_;
  }

  unsigned generation() const { return generation_; }

 private:
  struct Entry {
    std::wstring key;
    HMODULE module;
  };
  std::vector<Entry> loaded_;
  unsigned generation_ = 0;
};

BoundLibraries& boundLibraries() {
  static BoundLibraries libraries;
  return libraries;
}

FARPROC findIn(const Text& library, const char* function) {
  HMODULE module = boundLibraries().load(library);
  return module ? GetProcAddress(module, function) : nullptr;
}

}  // namespace

std::wstring systemFilePath(const Text& fileName) {
  wchar_t directory[MAX_PATH];
  const UINT length = GetSystemDirectoryW(directory, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::wstring(directory, length) + L"\\" + widen(fileName);
}

FARPROC findSystemFunction(const Text& library, const char* function) {
  if (!library.empty()) return findIn(library, function);
  for (const char* fallback : kFallbackLibraries) {
    if (FARPROC address = findIn(fallback, function)) return address;
  }
  return nullptr;
}

FARPROC bindSystemFunction(const Text& library, const char* function) {
  FARPROC address = findSystemFunction(library, function);
  if (!address) reportFatalError(kNoErrorCode, missingSystemFunctionMessage(library, function));
  return address;
}

void releaseBoundLibraries() { boundLibraries().releaseAll(); }

unsigned boundLibrariesGeneration() { return boundLibraries().generation(); }

}  // namespace orv
