#pragma once
// Process and module queries with scripted answers; every call is written to `calls` so a test
// can see what was opened, with which arguments, and that it was closed.
#include <string>
#include <vector>

#include "../../platform/process_query.h"

namespace orv {

class FakeProcessQuery : public ProcessQuery {
 public:
  uint32_t windowProcessId(WindowHandle window) override;
  ProcessHandle openProcess(uint32_t access, uint32_t processId) override;
  ModuleListing firstModule(ProcessHandle process, uint32_t filter, ModuleHandle& first) override;
  bool firstModuleWithoutFilter(ProcessHandle process, ModuleHandle& first) override;
  ModuleFileName moduleFileName(ProcessHandle process, ModuleHandle module, int size) override;
  void closeHandle(ProcessHandle process) override;

  uint32_t processId = 4242;
  ProcessHandle processHandle = 0x1C4;  // 0: opening fails
  bool modulesListed = true;  // by whichever listing is asked
  // True: a Windows before Vista, without the filtered listing.
  bool filteredListingMissing = false;
  ModuleHandle executableModule = 0x400000;
  Text fileName = "C:\\Program Files\\Orvendal\\Orvendal.exe";
  // False: the name was too long for the size or had characters that code page 936 lacks.
  bool fileNameExact = true;

  // "windowProcessId 0x10022", "openProcess 0x410 4242", "firstModule 0x1C4 3",
  // "firstModuleWithoutFilter 0x1C4", "moduleFileName 0x1C4 0x400000 256", "closeHandle 0x1C4"; a test may add its own entries.
  std::vector<std::string> calls;
  int opened = 0;
  int closed = 0;
};

}  // namespace orv
