#pragma once
#include "../process_query.h"

namespace orv {

// The process and module functions, each bound by name from the library that the program's
// binding table names for it.
class Win32ProcessQuery final : public ProcessQuery {
 public:
  uint32_t windowProcessId(WindowHandle window) override;
  ProcessHandle openProcess(uint32_t access, uint32_t processId) override;
  ModuleListing firstModule(ProcessHandle process, uint32_t filter, ModuleHandle& first) override;
  bool firstModuleWithoutFilter(ProcessHandle process, ModuleHandle& first) override;
  ModuleFileName moduleFileName(ProcessHandle process, ModuleHandle module, int size) override;
  void closeHandle(ProcessHandle process) override;
};

}  // namespace orv
