#include "executable_path.h"

#include "../platform/text.h"

namespace orv {
namespace {

constexpr uint32_t PROCESS_QUERY_INFORMATION = 0x400;
constexpr uint32_t PROCESS_VM_READ = 0x10;
constexpr uint32_t LIST_MODULES_ALL = 3;
// Room for a 255-byte path and its NUL; a longer path comes back cut.
constexpr int kFileNameSize = 256;

// The kernel's own form of a path; the shell would not start a shortcut that named it.
const Text kNtPathPrefix = "\\??\\";

// Ids and handles are tested as the signed 32-bit values the system functions hand out.
bool isPositive(uintptr_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)) > 0; }

// Closes the process handle when the scope that opened it ends, on whichever path it ends.
class OpenedProcess {
 public:
  OpenedProcess(ProcessQuery& processes, ProcessQuery::ProcessHandle handle)
      : processes_(processes), handle_(handle) {}
  ~OpenedProcess() { processes_.closeHandle(handle_); }
  OpenedProcess(const OpenedProcess&) = delete;
  OpenedProcess& operator=(const OpenedProcess&) = delete;

 private:
  ProcessQuery& processes_;
  ProcessQuery::ProcessHandle handle_;
};

// Windows before Vista list modules without a filter; the executable still comes first.
bool listFirstModule(ProcessQuery& processes, ProcessQuery::ProcessHandle handle,
                     ProcessQuery::ModuleHandle& first) {
  const ModuleListing listing = processes.firstModule(handle, LIST_MODULES_ALL, first);
  if (listing == ModuleListing::unavailable) return processes.firstModuleWithoutFilter(handle, first);
  return listing == ModuleListing::listed;
}

Text withoutNtPathPrefix(const Text& path) {
  if (findText(path, kNtPathPrefix, 1, false) == -1) return path;
  return replaceSubtext(path, kNtPathPrefix, Text(), 1, -1, true);
}

// Runs with the process open and closes it on the way out; when the modules were listed, pending
// events are processed before the handle is closed.
Text executablePathOfOpenedProcess(ProcessQuery& processes, Ui& ui, ProcessQuery::ProcessHandle handle) {
  const OpenedProcess process(processes, handle);
  ProcessQuery::ModuleHandle executableModule = 0;
  if (!listFirstModule(processes, handle, executableModule)) return {};
  const ModuleFileName name = processes.moduleFileName(handle, executableModule, kFileNameSize);
  // A name that code page 936 cannot hold whole would name some other file, or none; no path is
  // better than a wrong one.
  Text path = name.exact ? withoutNtPathPrefix(name.path) : Text();
  ui.processEvents();
  return path;
}

}  // namespace

Text executablePathOfWindow(ProcessQuery& processes, Ui& ui, WindowHandle window) {
  const uint32_t processId = processes.windowProcessId(window);
  if (!isPositive(processId)) return {};
  const ProcessQuery::ProcessHandle handle =
      processes.openProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, processId);
  Text path;
  if (isPositive(handle)) path = executablePathOfOpenedProcess(processes, ui, handle);
  ui.processEvents();
  return path;
}

}  // namespace orv
