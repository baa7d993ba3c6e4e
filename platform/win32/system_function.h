#pragma once
// Windows functions that the program calls by name: each is looked up at its first call and
// the address kept, so a function missing from an older system only matters when it is used.
#include <utility>

#include "win32.h"

namespace orv {

// The full path of a file in the system directory ("" when the directory is unknown): system
// files are opened from there alone, never from a folder that someone else may write to.
std::wstring systemFilePath(const Text& fileName);

// The address of `function` in `library`, loading the library from the system directory only.
// An empty library searches Kernel32, Gdi32, User32, Advapi32, Mpr and Shell32 in turn.
// Null when it is not there.
FARPROC findSystemFunction(const Text& library, const char* function);

// As findSystemFunction, but a function that cannot be found is the runtime's fatal error.
FARPROC bindSystemFunction(const Text& library, const char* function);

// Frees every library loaded for binding; the runtime's exit processing calls it. Functions
// bound before are looked up again at their next call.
void releaseBoundLibraries();

// How many times the bound libraries have been released, so a kept address can tell it is stale.
unsigned boundLibrariesGeneration();

// One function bound by name, typed by its pointer type, e.g.
//   SystemFunction<decltype(&::OpenProcess)> openProcess{"", "OpenProcess"};
template <typename FunctionPointer>
class SystemFunction {
 public:
  constexpr SystemFunction(const char* library, const char* function)
      : library_(library), function_(function) {}

  template <typename... Args>
  auto operator()(Args&&... args) {
    return address()(std::forward<Args>(args)...);
  }

  // The address; a function the system lacks is the runtime's fatal error.
  FunctionPointer address() { return lookUp(bindSystemFunction); }

  // The address, or null where the system lacks the function: for a function of a later
  // Windows that the caller can do without.
  FunctionPointer addressIfPresent() { return lookUp(findSystemFunction); }

 private:
  FunctionPointer lookUp(FARPROC (*find)(const Text&, const char*)) {
    if (!address_ || generation_ != boundLibrariesGeneration()) {
      generation_ = boundLibrariesGeneration();
      // Through void (*)(), the one function pointer type that converts to any other cleanly.
      address_ = reinterpret_cast<FunctionPointer>(
          reinterpret_cast<void (*)()>(find(library_, function_)));
    }
    return address_;
  }

  const char* library_;
  const char* function_;
  FunctionPointer address_ = nullptr;
  unsigned generation_ = 0;
};

}  // namespace orv
