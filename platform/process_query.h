#pragma once
#include <cstdint>

#include "text.h"
#include "ui.h"

namespace orv {

// How asking for a process's modules with a filter ended.
enum class ModuleListing {
  listed,
  failed,
  unavailable,  // the system has no filtered listing (Windows before Vista)
};

struct ModuleFileName {
  Text path;
  bool exact = false;
};

// The process and module functions that find a window's executable, bound by name; a function
// that an older Windows lacks is reported as such rather than ending the program.
class ProcessQuery {
 public:
  using ProcessHandle = uintptr_t;  // 0: none
  using ModuleHandle = uintptr_t;
  virtual ~ProcessQuery() = default;
  // GetWindowThreadProcessId: the owning process id, 0 when the handle is no window.
  virtual uint32_t windowProcessId(WindowHandle window) = 0;
  virtual ProcessHandle openProcess(uint32_t access, uint32_t processId) = 0;
  // EnumProcessModulesEx into a 255-entry array with the given filter: `listed` with `first`
  // the array's first entry, `failed`, or `unavailable` where the system lacks the function.
  virtual ModuleListing firstModule(ProcessHandle process, uint32_t filter, ModuleHandle& first) = 0;
  // EnumProcessModules, which every Windows has, into the same array: true with `first` the
  // array's first entry.
  virtual bool firstModuleWithoutFilter(ProcessHandle process, ModuleHandle& first) = 0;
  // GetModuleFileNameExW: the module's full name in code page 936, `exact` when every character
  // has its own code there and the name takes at most `size` - 1 bytes; otherwise, or when the
  // name cannot be read, the empty path, not exact.
  virtual ModuleFileName moduleFileName(ProcessHandle process, ModuleHandle module, int size) = 0;
  virtual void closeHandle(ProcessHandle process) = 0;
};

}  // namespace orv
