#pragma once
#include <cstdint>

#include "text.h"
#include "ui.h"

namespace orv {

struct ModuleFileName {
  Text path;
  bool exact = false;
};

// The process and module functions that find a window's executable, bound by name.
class ProcessQuery {
 public:
  using ProcessHandle = uintptr_t;  // 0: none
  using ModuleHandle = uintptr_t;
  virtual ~ProcessQuery() = default;
  // GetWindowThreadProcessId: the owning process id, 0 when the handle is no window.
  virtual uint32_t windowProcessId(WindowHandle window) = 0;
  virtual ProcessHandle openProcess(uint32_t access, uint32_t processId) = 0;
  // EnumProcessModulesEx into a 255-entry array with the given filter; false on failure,
  // otherwise `first` is the array's first entry.
  virtual bool firstModule(ProcessHandle process, uint32_t filter, ModuleHandle& first) = 0;
  // GetModuleFileNameExA into a buffer of 512 blanks with the size `size`: the buffer's text
  // up to its first NUL (all 512 blanks when nothing was written), and whether that text is
  // the module's whole name as the system holds it, not cut to the size and with every
  // character represented in the ANSI code page.
  virtual ModuleFileName moduleFileName(ProcessHandle process, ModuleHandle module, int size) = 0;
  virtual void closeHandle(ProcessHandle process) = 0;
};

}  // namespace orv
